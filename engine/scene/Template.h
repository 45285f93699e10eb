#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneDescription.h"

namespace Engine {

class GameObject;
class Transform;

// A scene-object template ("prefab"): a checked description of one object tree, loaded as a
// resource by name. "Prefabs/SDKManager" is the file <assets>/Resources/Prefabs/SDKManager.json
// (Resources' rules). Format in engine/README.md. Main thread only.
class Template {
public:
    // Loads and checks the template once per player run; later loads of the path answer the
    // same template. A missing or bad file logs an error ("Template 'Prefabs/X' couldn't be
    // loaded: ...") and gives null; a failure is not remembered, so the next load tries again.
    static std::shared_ptr<const Template> Load(std::string_view resourcePath);
    // The same without logging: the reason goes to `error`.
    static std::shared_ptr<const Template> Load(std::string_view resourcePath, std::string& error);
    // Drops the template loaded for the path, so the next Load reads it again (a content
    // archive that answered the path was unloaded). Main thread.
    static void Forget(std::string_view resourcePath);
    // A template from text (not cached); `source` names it in messages.
    static std::shared_ptr<const Template> FromText(std::string_view text, std::string source,
                                                    std::string& error);

    // Builds the tree as a child of `parent` (keeping the template's local pose), else as a
    // root of the active scene, then runs Awake / OnEnable as for a scene load. Null (logged)
    // when building fails, e.g. a reference that names no object.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // The same with the root placed at a world pose.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;

    // The root object's name in the file.
    const std::string& name() const { return root_.name; }
    const std::string& source() const { return source_; }
    const ObjectDescription& description() const { return root_; }

private:
    GameObject* Spawn(Transform* parent, const Vector3* position, const Quaternion* rotation) const;

    std::string source_;
    ObjectDescription root_;
};

}  // namespace Engine
