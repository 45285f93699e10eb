/*
 * Keeps one process-wide atomic flag that both getters read, so turning it on also reports an
 * active device.
 */
#include "engine/render/XRSettings.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<bool> gEnabled{false};
}

bool XRSettings::enabled() { return gEnabled.load(); }
void XRSettings::enabled(bool on) { gEnabled.store(on); }
bool XRSettings::isDeviceActive() { return gEnabled.load(); }

}  // namespace Engine
