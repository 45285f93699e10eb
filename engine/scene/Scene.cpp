/*
 * Answers questions about a scene by looking its handle up in the current world on every call, so
 * a handle with no world or scene behind it yields false, zero or empty results.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace Engine {
namespace {

detail::SceneData* Data(std::uint32_t handle) {
    detail::World* w = detail::World::Current();
    return w ? w->FindScene(handle) : nullptr;
}

}  // namespace

bool Scene::IsValid() const { return Data(handle_) != nullptr; }
bool Scene::isLoaded() const { return IsValid(); }

std::string Scene::name() const {
    auto* d = Data(handle_);
    return d ? d->name : std::string();
}

std::string Scene::path() const {
    auto* d = Data(handle_);
    return d ? d->path : std::string();
}

int Scene::rootCount() const {
    auto* d = Data(handle_);
    if (!d) return 0;
    int n = 0;
    // Roots can still be listed after they stop being alive, so both root queries filter on
    // IsAlive and agree with each other.
    for (auto& r : d->roots)
        if (r->IsAlive()) ++n;
    return n;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (auto* d = Data(handle_))
        for (auto& r : d->roots)
            if (r->IsAlive()) roots.push_back(r.get());
    return roots;
}

}  // namespace Engine
