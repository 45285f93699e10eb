/*
 * Edits the framework's list by read, copy and write-back: adding and removing read the current
 * list, send a changed copy as a whole and only then raise their event. Frames go the other way:
 * each one is parsed into a new object that replaces the previous one in data_.
 */
#include "sdk/plane/VantrixPlaneManager.h"

#include "sdk/plane/ComponentVersion.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Plane {

void VantrixPlaneManager::DeclareFields(Engine::FieldList<VantrixPlaneManager>& f) {
    f.Field("autoStart", &VantrixPlaneManager::autoStart);
}

std::string_view VantrixPlaneManager::Version() const { return ComponentVersion::version; }

void VantrixPlaneManager::ParseChannel(const Quillbex::RawData& raw) {
    data_.store(std::make_shared<const Plane::PlaneData>(raw));
}

void VantrixPlaneManager::ReadPlaybackProbe(Quillbex::Stream& player) { player.GetProperty<AlgorithmConfigProperty>(); }

void VantrixPlaneManager::BeforeStart(const std::shared_ptr<AlgorithmConfigProperty>& config) {
    // The empty list must go first: the configuration written next becomes the list's only entry,
    // and clearing after it would drop it again.
    SetProperty(std::make_shared<AlgorithmConfigsProperty>());
    if (config) SetProperty(config);
}

bool VantrixPlaneManager::ReadyToAutoStart() {
    // Auto start waits until a ToF manager exists and its stream is active.
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    return tof && tof->IsStreamActive();
}

std::shared_ptr<AlgorithmConfigsProperty> VantrixPlaneManager::ReadList() {
    auto list = GetProperty<AlgorithmConfigsProperty>();
    // A record without a list counts as an empty one, so callers need to check only the record
    // before they dereference configurations.
    if (list && !list->configurations) list->configurations.emplace();
    return list;
}

void VantrixPlaneManager::AddPlane() {
    auto list = ReadList();
    if (!list || list->configurations->size() >= MaxPlanes) return;
    auto next = std::make_shared<AlgorithmConfigsProperty>();
    next->configurations = *list->configurations;
    next->configurations->push_back(std::make_shared<AlgorithmConfigProperty>());
    SetProperty(next);
    // The old size is the new entry's index: with 3 entries before, the new one has index 3.
    OnPlaneAdded(static_cast<int>(list->configurations->size()));
}

void VantrixPlaneManager::RemovePlane(int idx) {
    auto list = ReadList();
    if (!list || idx < 0 || static_cast<std::size_t>(idx) >= list->configurations->size()) return;
    auto next = std::make_shared<AlgorithmConfigsProperty>();
    next->configurations = *list->configurations;
    next->configurations->erase(next->configurations->begin() + idx);
    SetProperty(next);
    OnPlaneRemoved(idx);
}

void VantrixPlaneManager::ClearPlanes() { SetProperty(std::make_shared<AlgorithmConfigsProperty>()); }

}  // namespace Vantrix::V0::Plane
