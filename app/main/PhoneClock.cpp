/*
 * Looks up two controls in the sensor framework library, switches it to manual frames and then
 * moves its clock on request. Open has to succeed before AdvanceTo does anything.
 */
#include "app/main/PhoneClock.h"

#include <dlfcn.h>

#include <cmath>

namespace KvApp {

bool PhoneClock::Open(const std::string& libraryPath, std::string& error) {
    // The library stays loaded for the process, as the SDK's binding keeps it.
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = std::string("cannot open the sensor framework: ") + dlerror();
        return false;
    }
    auto setManual = reinterpret_cast<SetManual>(dlsym(library, "quillbex_test_set_manual_frames"));
    advance_ = reinterpret_cast<Advance>(dlsym(library, "quillbex_test_advance_clock"));
    if (!setManual || !advance_) {
        error = "the sensor framework at " + libraryPath + " has no clock controls";
        // The advance control may have been found alone; clearing it keeps AdvanceTo idle after a
        // failed Open.
        advance_ = nullptr;
        return false;
    }
    setManual(1);
    return true;
}

std::uint64_t PhoneClock::AdvanceTo(double scenarioSeconds) {
    if (!advance_ || scenarioSeconds < 0) return 0;
    // Seconds become whole nanoseconds: 1/30 s is passed as 33333333.
    return advance_(static_cast<std::uint64_t>(std::llround(scenarioSeconds * 1e9)));
}

}  // namespace KvApp
