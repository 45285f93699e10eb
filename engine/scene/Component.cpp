/*
 * Connects a component to its game object and to the current world. Simple queries are forwarded
 * to the object, while enabling and routine calls check for the main thread and then hand the work
 * to the world, if there is one.
 */
#include "engine/scene/Component.h"

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
// Tolerates a missing object because StartCoroutine builds its error text from name() in that very
// case.
std::string Component::name() const { return gameObject_ ? gameObject_->name() : std::string(); }
std::string Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::enabled(bool value) {
    if (enabled_ == value || !MainThread::Check("Component::enabled")) return;
    if (dynamic_cast<Transform*>(this)) return;
    // Set before the sync so that SyncComponent finds the new state; without a world only the flag
    // changes.
    enabled_ = value;
    if (auto* w = detail::World::Current()) {
        detail::World::Guard guard;
        w->SyncComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && IsAlive() && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!MainThread::Check("Component::StartCoroutine")) return {};
    detail::World* w = detail::World::Current();
    if (!w || !gameObject_ || !IsAlive() || destroying_) {
        Console::LogError("Coroutine couldn't be started: the component on \"" + name() +
                          "\" is destroyed or no player is running.");
        return {};
    }
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (!gameObject_->activeInHierarchy() || !gameObject_->scene().IsValid()) {
        Console::LogError("Coroutine couldn't be started because the game object \"" + name() +
                          "\" is inactive.");
        return {};
    }
    return w->routines.Start(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (!MainThread::Check("Component::StopCoroutine")) return;
    if (auto* w = detail::World::Current()) w->routines.Stop(routine.id());
}

void Component::StopAllCoroutines() {
    if (!MainThread::Check("Component::StopAllCoroutines")) return;
    if (auto* w = detail::World::Current()) w->routines.StopAllFor(*this);
}

}  // namespace Engine
