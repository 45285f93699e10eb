/*
 * Turns resource text into checked object templates and builds object trees from them. Both Load
 * forms end in the one with an error argument, which tries the current World's cache, then reads
 * the resource, parses it through FromText and caches the result. Both Instantiate forms end in
 * Spawn, which hands the description to the World. The cache belongs to the World, so it lasts no
 * longer than that does.
 */
#include "engine/scene/Template.h"

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/World.h"

namespace Engine {

std::shared_ptr<const Template> Template::Load(std::string_view resourcePath) {
    std::string error;
    auto t = Load(resourcePath, error);
    if (!t)
        Console::LogError("Template '" + std::string(resourcePath) +
                          "' couldn't be loaded: " + error);
    return t;
}

std::shared_ptr<const Template> Template::Load(std::string_view resourcePath, std::string& error) {
    if (!MainThread::Check("Template::Load")) {
        error = "called off the main thread";
        return nullptr;
    }
    detail::World* w = detail::World::Current();
    // Without a World the template is still read and parsed, only not cached.
    if (w) {
        if (auto it = w->templates.find(resourcePath); it != w->templates.end()) return it->second;
    }
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        error = "no resource \"" + std::string(resourcePath) + "\" (looked under Resources/)";
        return nullptr;
    }
    auto t = FromText(*text, "Resources/" + std::string(resourcePath), error);
    // Only a parsed template is stored, so a path that failed is read afresh next time.
    if (t && w) w->templates.emplace(std::string(resourcePath), t);
    return t;
}

void Template::Forget(std::string_view resourcePath) {
    if (!MainThread::Check("Template::Forget")) return;
    // Holders of the shared_ptr keep their template; only the cache entry goes.
    if (detail::World* w = detail::World::Current())
        if (auto it = w->templates.find(resourcePath); it != w->templates.end()) w->templates.erase(it);
}

std::shared_ptr<const Template> Template::FromText(std::string_view text, std::string source,
                                                   std::string& error) {
    auto t = std::make_shared<Template>();
    t->source_ = std::move(source);
    // On failure the partly filled template is released with t, and the caller gets null with the
    // reason in error.
    if (!SceneDescription::ParseTemplate(text, t->source_, t->root_, error)) return nullptr;
    return t;
}

GameObject* Template::Instantiate(Transform* parent) const {
    // Two nulls keep the root's local pose from the description.
    return Spawn(parent, nullptr, nullptr);
}

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) const {
    return Spawn(parent, &position, &rotation);
}

GameObject* Template::Spawn(Transform* parent, const Vector3* position,
                            const Quaternion* rotation) const {
    if (!MainThread::Check("Template::Instantiate")) return nullptr;
    detail::World* w = detail::World::Current();
    // The reason to log when there is no World to ask.
    std::string error = "no player is running";
    GameObject* object = w ? w->Spawn(root_, source_, parent, position, rotation, error) : nullptr;
    if (!object) Console::LogError("Template '" + source_ + "' couldn't be instantiated: " + error);
    return object;
}

}  // namespace Engine
