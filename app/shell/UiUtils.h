#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Common {

// Small helpers over texts and the scene tree shared by the shell and the effect scenes.
// Main thread only.
class UiUtils {
public:
    // "mm:ss" of whole seconds; minutes are not capped ("100:00" for 6000).
    static std::string FormatMinutesSeconds(int seconds);
    // The decimal text, with a leading "0" for 9 and less.
    static std::string TwoDigits(int value);

    // Destroys (at the end of the frame) every child but the first: the first child is the
    // template its users keep.
    static void DestroyChildren(Engine::Transform& parent);
    static std::vector<Engine::Transform*> GetChildren(const Engine::Transform& node);
    // The root, then its subtree level by level, each transform once.
    static std::vector<Engine::Transform*> GetAllDescendants(Engine::Transform& root);
    template <class T>
    static std::vector<T*> GetComponentsInDescendants(Engine::Transform& root) {
        std::vector<T*> found;
        for (Engine::Transform* t : GetAllDescendants(root))
            if (T* c = t->gameObject().GetComponent<T>()) found.push_back(c);
        return found;
    }
    // The T of the nearest ancestor that has one; `node` itself is not looked at.
    template <class T>
    static T* FindInParents(const Engine::Transform& node) {
        for (Engine::Transform* t = node.parent(); t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
};

}  // namespace Common
