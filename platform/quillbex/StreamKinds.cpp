#include "platform/quillbex/ColorPlayerKind.h"
#include "platform/quillbex/ColorStreamKind.h"
#include "platform/quillbex/CoordinateStreamKind.h"
#include "platform/quillbex/CoreStreamKind.h"
#include "platform/quillbex/MeshStreamKind.h"
#include "platform/quillbex/PlaneStreamKind.h"
#include "platform/quillbex/ScenePlayerKind.h"
#include "platform/quillbex/SlamStreamKind.h"
#include "platform/quillbex/HandPlayerKind.h"
#include "platform/quillbex/HandStreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"
#include "platform/quillbex/TestStreamKind.h"
#include "platform/quillbex/TofPlayerKind.h"
#include "platform/quillbex/TofStreamKind.h"

namespace Platform::Quillbex {

void RegisterStreamKinds(StreamKindRegistry& registry) {
    TestStreamKind::Register(registry);
    CoreStreamKind::Register(registry);
    TofStreamKind::Register(registry);
    TofPlayerKind::Register(registry);
    ColorStreamKind::Register(registry);
    ColorPlayerKind::Register(registry);
    SlamStreamKind::Register(registry);
    PlaneStreamKind::Register(registry);
    MeshStreamKind::Register(registry);
    ScenePlayerKind::Register(registry);
    CoordinateStreamKind::Register(registry);
    HandStreamKind::Register(registry);
    HandPlayerKind::Register(registry);
    // The device's kinds (ToF, colour, core, hand, SLAM, plane, mesh, coordinate, players)
    // register here as they land.
}

}  // namespace Platform::Quillbex
