/*
 * Keeps one static record per camera with its manager, the outcome of its latest start and the
 * number of attempts, which Begin and End update around a start.
 */
#include "sdk/streams/StreamStartStatus.h"

#include "engine/scene/Component.h"

namespace Vantrix::V0 {

StreamStartStatus::Entry& StreamStartStatus::Of(StartCamera camera) {
    static Entry entries[2];
    // Any value other than Tof shares the second entry.
    return entries[camera == StartCamera::Tof ? 0 : 1];
}

void StreamStartStatus::Attach(StartCamera camera, Engine::Component* manager) {
    // Replaces the whole entry, so outcome and attempt count start afresh with a new manager.
    Of(camera) = Entry{Engine::Ref<Engine::Component>(manager)};
}

void StreamStartStatus::Detach(StartCamera camera, const Engine::Component* manager) {
    Entry& entry = Of(camera);
    // By handle: a manager unregisters from its destruction, when a Ref no longer finds it.
    if (manager && entry.manager.handle() == manager->handle()) entry = Entry{};
}

bool StreamStartStatus::Present(StartCamera camera) {
    Engine::Component* manager = Of(camera).manager.get();
    return manager && manager->isActiveAndEnabled();
}

void StreamStartStatus::Begin(StartCamera camera) {
    Entry& entry = Of(camera);
    entry.outcome = StartOutcome::Starting;
    ++entry.attempts;
}

void StreamStartStatus::End(StartCamera camera, bool started) {
    Entry& entry = Of(camera);
    // Closes a pending start only: an End without Begin, or a second End, leaves the outcome
    // unchanged.
    if (entry.outcome != StartOutcome::Starting) return;
    entry.outcome = started ? StartOutcome::Started : StartOutcome::Failed;
}

StartOutcome StreamStartStatus::Outcome(StartCamera camera) { return Of(camera).outcome; }

std::uint64_t StreamStartStatus::Attempts(StartCamera camera) { return Of(camera).attempts; }

}  // namespace Vantrix::V0
