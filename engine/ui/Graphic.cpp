/*
 * Supplies the defaults that UI elements fall back on: a shared material, a white texture and a
 * single quad in the element's colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

std::shared_ptr<Material> Graphic::material() const {
    return material_ ? material_ : defaultMaterial();
}

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
    // Created once on first use and shared, so changing it changes every element without its own
    // material.
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Find("UI/Default"));
        mat->name("Default UI Material");
        return mat;
    }();
    return m;
}

std::shared_ptr<Texture> Graphic::mainTexture() const { return Texture2D::whiteTexture(); }

void Graphic::PopulateMesh(Mesh& mesh, const Rect& r) const {
    // Derived elements that replace the UVs, as Image does, depend on this corner order.
    const Vector3 v[] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0},
                         {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
    const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Only `color` is written here; `tint` is not part of the mesh.
    const Color c[] = {color, color, color, color};
    const int tris[] = {0, 3, 1, 3, 0, 2};
    mesh.SetVertices(v);
    mesh.SetUVs(0, uv);
    mesh.SetColors(c);
    mesh.SetIndices(tris, MeshTopology::Triangles, 0, false);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

}  // namespace Engine
