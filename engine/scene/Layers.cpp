/*
 * Writes one layer number to an object and its whole subtree, parents before children.
 */
#include "engine/scene/Layers.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

void Apply(GameObject& go, int layer) {
    go.layer(layer);
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) Apply(t.GetChild(i)->gameObject(), layer);
}

}  // namespace

void SetLayerRecursively(GameObject& root, int layer) {
    // The range is checked before the first write, so a rejected layer never leaves the tree half
    // changed.
    if (layer < 0 || layer > 31) {
        Console::LogError("SetLayerRecursively: layer " + std::to_string(layer) +
                          " is outside 0..31; \"" + root.name() + "\" keeps its layers");
        return;
    }
    Apply(root, layer);
}

}  // namespace Engine
