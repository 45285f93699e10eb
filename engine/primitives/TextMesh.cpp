/*
 * Turns a string into glyph quads and draws them under the object's transform. Drawing and the
 * bounds queries both start from a fresh layout, so edits to the public fields show up on the next
 * call without any invalidation. Only the font lookup, the mesh and the fallback material are kept
 * between calls. Layout works in canvas units, which are scaled to world units at the very end.
 */
#include "engine/primitives/TextMesh.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
namespace {

// Glyphs are rendered at this many atlas pixels per canvas unit: sharp enough for text that
// fills a good part of a phone screen.
constexpr float kGlyphPixelsPerUnit = 4.0f;

}  // namespace

struct TextMesh::Laid {
    TextLayoutResult result;
    float unit = 0;                    // world units per canvas unit
    float left = 0, top = 0;           // the box's upper-left corner, canvas units
};

// The flag tells "not looked up yet" from an empty name, which equals the initial fontLoaded_. It
// also keeps a failed load from being retried until the name changes.
const Font* TextMesh::FontToUse() const {
    if (!fontTried_ || fontLoaded_ != font) {
        font_ = font.empty() ? Font::Default() : Font::Load(font);
        fontLoaded_ = font;
        fontTried_ = true;
    }
    return font_.get();
}

TextMesh::Laid TextMesh::LayOut() const {
    Laid l;
    TextSettings s;
    s.font = FontToUse();
    s.fontSize = static_cast<float>(std::max(fontSize, 0));
    s.pixelsPerUnit = kGlyphPixelsPerUnit;
    s.lineSpacing = lineSpacing;
    s.alignment = anchor;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.rect = Rect(0, 0, 0, 0);  // a point: the alignment places the text around it
    s.color = color;
    l.result = TextLayout::Layout(text, s);
    l.unit = characterSize / 10.0f;
    // The anchor splits into column a % 3 and row a / 3. With a 40 by 12 box, anchor 4 gives left
    // -20 and top 6, so the box spans -20..20 and -6..6.
    const int a = std::clamp(static_cast<int>(anchor), 0, 8);
    l.left = -l.result.preferredWidth * 0.5f * static_cast<float>(a % 3);
    l.top = l.result.preferredHeight * 0.5f * static_cast<float>(a / 3);
    return l;
}

Bounds TextMesh::localBounds() const {
    const Laid l = LayOut();
    Bounds b;
    b.SetMinMax({l.left * l.unit, (l.top - l.result.preferredHeight) * l.unit, 0},
                {(l.left + l.result.preferredWidth) * l.unit, l.top * l.unit, 0});
    return b;
}

// All four corners are needed: under rotation, min and max alone span just one diagonal.
Bounds TextMesh::bounds() const {
    const Bounds local = localBounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    Bounds world(m.MultiplyPoint3x4(local.min()), Vector3::zero());
    world.Encapsulate(m.MultiplyPoint3x4(local.max()));
    world.Encapsulate(m.MultiplyPoint3x4({local.min().x, local.max().y, 0}));
    world.Encapsulate(m.MultiplyPoint3x4({local.max().x, local.min().y, 0}));
    return world;
}

void TextMesh::Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) {
    if (text.empty()) return;
    const Laid l = LayOut();
    if (l.result.quads.empty()) return;
    Text::BuildMesh(l.result, mesh_);
    std::shared_ptr<Material> material = sharedMaterials.empty() ? nullptr : sharedMaterials[0];
    if (!material) {
        if (!ownMaterial_) ownMaterial_ = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
        material = ownMaterial_;
    }
    MaterialPropertyBlock block = GetPropertyBlock();
    // Set after the copy, so the atlas replaces a "_MainTex" already in the block.
    block.SetTexture("_MainTex", GlyphAtlas::Shared().texture());
    // The unit scale is rightmost, so it applies to the canvas-unit vertices before the object's
    // transform.
    const Matrix4x4 model =
        transform().localToWorldMatrix() * Matrix4x4::Scale({l.unit, l.unit, l.unit});
    raster.DrawMesh(mesh_, 0, Rasterizer::Matrices(model, view, projection), *material, &block);
}

}  // namespace Engine
