#include "platform/quillbex/CoreStreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"
#include "platform/quillbex/TestStreamKind.h"

namespace Platform::Quillbex {

void RegisterStreamKinds(StreamKindRegistry& registry) {
    TestStreamKind::Register(registry);
    CoreStreamKind::Register(registry);
    // The device's kinds (ToF, colour, core, hand, SLAM, plane, mesh, coordinate, players)
    // register here as they land.
}

}  // namespace Platform::Quillbex
