#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Holds the mesh that the object's MeshRenderer draws. Main thread only.
class MeshFilter : public Component {
public:
    // Editor-set ("mesh": "Quad").
    std::shared_ptr<Mesh> sharedMesh;

    static void DeclareFields(FieldList<MeshFilter>& f) { f.Field("mesh", &MeshFilter::sharedMesh); }

    // The filter's own mesh: a copy of the shared one made on first use (an empty mesh when
    // there is none), kept from then on, so changing it changes no other object.
    std::shared_ptr<Mesh> mesh();
    void mesh(std::shared_ptr<Mesh> m);

private:
    bool owned_ = false;
    const Mesh* ownedMesh_ = nullptr;
};

}  // namespace Engine
