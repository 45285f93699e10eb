#pragma once

#include "engine/scene/GameObject.h"

namespace Engine {

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cube = 3, Quad = 5 };

// Makes a new root object of the active scene named after the type ("Sphere", "Capsule",
// "Cube", "Quad") with the built-in mesh (PrimitiveMeshes), a MeshRenderer with the engine's
// default lit white material, and the matching collider: a sphere of radius 0.5, a capsule of
// radius 0.5 and height 2, a unit box, or a mesh collider of the quad. Main thread only.
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace Engine
