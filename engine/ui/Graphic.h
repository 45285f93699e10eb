#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderJson.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

class Canvas;
class RectTransform;

// Base of the UI elements a canvas draws: a colour (multiplied into the vertices), a material
// (the default UI material when none is set) whose "_MainTex" is the element's main texture for
// the draw, and the element's mesh built in its RectTransform's rectangle. Main thread only.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplied into the colour when drawn, without changing `color`: the state tint that
    // controls give their target graphic.
    Color tint = Color::white();

    // The material set on the element, or the default UI material ("UI/Default").
    std::shared_ptr<Material> material() const;
    void material(std::shared_ptr<Material> m) { material_ = std::move(m); }
    static const std::shared_ptr<Material>& defaultMaterial();

    // The texture drawn as "_MainTex": white unless a derived element has one.
    virtual std::shared_ptr<Texture> mainTexture() const;
    // Fills `mesh` with the element's geometry in its own space for the rectangle `r`.
    virtual void PopulateMesh(Mesh& mesh, const Rect& r) const;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the element's object, or null.
    Canvas* canvas() const;

protected:
    // Adds a RectTransform when the object has none (an element needs one).
    void Awake() override;

    template <class T>
    static void DeclareGraphicFields(FieldList<T>& f) {
        f.Field("color", &Graphic::color)
            .Field("material", &Graphic::material_)
            .Field("raycastTarget", &Graphic::raycastTarget);
    }

    std::shared_ptr<Material> material_;
};

}  // namespace Engine
