#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

class GameObject;

// Fades and locks a UI subtree: the graphics under it draw with `alpha` multiplied in (groups
// nest and multiply, up to one with ignoreParentGroups); with `interactable` off its controls
// take no input, with `blocksRaycasts` off its graphics are not hit by the event system.
// Main thread only.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void DeclareFields(FieldList<CanvasGroup>& f) {
        f.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    // What the enabled groups on the object and above it say for it.
    static float GroupAlpha(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);
    static bool BlocksRaycasts(const GameObject& go);
};

}  // namespace Engine
