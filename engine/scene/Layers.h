#pragma once

namespace Engine {

class GameObject;

// Gives `root` and every object below it the layer (0..31), depth-first: what a copy of a
// template takes on from the object it is shown under. A layer outside 0..31 is logged and
// changes nothing. Main thread only.
void SetLayerRecursively(GameObject& root, int layer);

}  // namespace Engine
