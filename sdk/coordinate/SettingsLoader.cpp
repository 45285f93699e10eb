/*
 * Passes the ToF manager's calibration on to subscribers whenever the ToF stream starts. Start
 * hooks the manager's static start event, whose handler ignores the pictures it gets and reads the
 * calibration from the manager instance instead.
 */
#include "sdk/coordinate/SettingsLoader.h"

#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Coordinate {

std::shared_ptr<Tof::CalibrationSettingsProperty> SettingsLoader::LoadSettings() {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    return tof ? tof->LoadSettings() : nullptr;
}

void SettingsLoader::LoadSettingsCallback() {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    if (!tof) return;
    std::shared_ptr<Tof::CalibrationSettingsProperty> settings = tof->CalibrationSettings();
    if (!settings) return;
    // Skips building the nine floats when nobody listens. They go out in the order a to i, so
    // index 4 is R.e.
    if (SettingsLoaded.Count() > 0) {
        const Tof::Matrix& r = settings->R;
        SettingsLoaded(std::vector<float>{r.a, r.b, r.c, r.d, r.e, r.f, r.g, r.h, r.i},
                       Engine::Vector3{settings->T.x, settings->T.y, settings->T.z});
    }
    // Subscribers get the manager's own record, not a copy, so a change they make to it is seen by
    // its other users.
    if (FullSettingsLoaded.Count() > 0) FullSettingsLoaded(settings);
}

void SettingsLoader::StreamStarted(Tof::VantrixTofManager*, std::shared_ptr<Engine::Texture2D>,
                                   std::shared_ptr<Engine::Texture2D>, std::shared_ptr<const Tof::PointCloudData>) {
    LoadSettingsCallback();
}

void SettingsLoader::Start() {
    Tof::VantrixTofManager::OnStreamStarted.Add({this, &SettingsLoader::StreamStarted});
    subscribed_ = true;
}

void SettingsLoader::OnDestroy() {
    // The event is static and outlives this object, so a handler left in it would be called on a
    // destroyed loader.
    if (subscribed_) Tof::VantrixTofManager::OnStreamStarted.Remove({this, &SettingsLoader::StreamStarted});
    subscribed_ = false;
    Singleton<SettingsLoader>::OnDestroy();
}

}  // namespace Vantrix::V0::Coordinate
