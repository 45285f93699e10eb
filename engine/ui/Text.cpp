/*
 * Turns a text component's fields into a cached layout and that layout into a mesh. The preferred
 * sizes and the mesh all go through layout(), which gathers the settings, loads the font if needed
 * and lays out again only when an input or the atlas generation has changed. The mesh's uvs point
 * into the shared glyph atlas, so it must be drawn with mainTexture().
 */
#include "engine/ui/Text.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Decides whether a cached layout still holds. A field added to TextSettings must be compared here
// too, or changing it leaves the old layout in place.
bool Same(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.pixelsPerUnit == b.pixelsPerUnit &&
           a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.richText == b.richText && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.rect == b.rect && a.color == b.color;
}

}  // namespace

std::shared_ptr<Font> Text::fontAsset() const {
    const std::string& path = font.empty() ? std::string(Font::kDefaultPath) : font;
    // fontTried_ lets a null result count as an answer, so a font that failed to load is not
    // requested again until the path changes.
    if (!fontTried_ || fontLoaded_ != path) {
        font_ = Font::Load(path);
        fontLoaded_ = path;
        fontTried_ = true;
    }
    return font_;
}

TextSettings Text::Settings(const Rect& r) const {
    TextSettings s;
    s.font = fontAsset().get();
    s.fontSize = static_cast<float>(fontSize);
    // World-space canvases and texts without a canvas keep 1. With scaleFactor 2 and a render
    // scale of 1, font size 14 is rasterised at 28 pixels.
    float ppu = 1.0f;
    if (Canvas* c = canvas()) {
        Canvas* root = c->rootCanvas();
        if (root->renderMode != RenderMode::WorldSpace)
            ppu = (root->scaleFactor > 0 ? root->scaleFactor : 1.0f) * Screen::renderScale();
    }
    s.pixelsPerUnit = ppu;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.richText = supportRichText;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.rect = r;
    s.color = color;
    return s;
}

const TextLayoutResult& Text::layout() const {
    RectTransform* rt = rectTransform();
    const TextSettings s = Settings(rt ? rt->rect() : Rect());
    const std::uint64_t gen = GlyphAtlas::Shared().generation();
    if (!cache_.valid || cache_.generation != gen || cache_.text != text ||
        !Same(cache_.settings, s)) {
        cache_.result = TextLayout::Layout(text, s);
        cache_.text = text;
        cache_.settings = s;
        // The result's own generation is kept, not gen: the layout itself may restart the atlas,
        // and the older number would force another layout on the next call.
        cache_.generation = cache_.result.atlasGeneration;
        cache_.valid = true;
    }
    return cache_.result;
}

float Text::preferredWidth() const { return layout().preferredWidth; }
float Text::preferredHeight() const { return layout().preferredHeight; }

std::shared_ptr<Texture> Text::mainTexture() const { return GlyphAtlas::Shared().texture(); }

void Text::PopulateMesh(Mesh& mesh, const Rect&) const { BuildMesh(layout(), mesh); }

void Text::BuildMesh(const TextLayoutResult& l, Mesh& mesh) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const float iw = 1.0f / static_cast<float>(atlas.width());
    const float ih = 1.0f / static_cast<float>(atlas.height());
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int> tris;
    v.reserve(l.quads.size() * 4);
    uv.reserve(l.quads.size() * 4);
    c.reserve(l.quads.size() * 4);
    tris.reserve(l.quads.size() * 6);
    for (const TextQuad& q : l.quads) {
        // Corners go bottom left, bottom right, top left, top right. The second quad has b = 4 and
        // gives triangles 4, 7, 5 and 7, 4, 6, both clockwise with y up.
        const int b = static_cast<int>(v.size());
        const Rect& p = q.position;
        const Rect& t = q.texels;
        v.insert(v.end(), {{p.xMin(), p.yMin(), 0}, {p.xMax(), p.yMin(), 0},
                           {p.xMin(), p.yMax(), 0}, {p.xMax(), p.yMax(), 0}});
        uv.insert(uv.end(), {{t.xMin() * iw, t.yMin() * ih}, {t.xMax() * iw, t.yMin() * ih},
                             {t.xMin() * iw, t.yMax() * ih}, {t.xMax() * iw, t.yMax() * ih}});
        c.insert(c.end(), {q.color, q.color, q.color, q.color});
        tris.insert(tris.end(), {b, b + 3, b + 1, b + 3, b, b + 2});
    }
    mesh.Clear();
    // A full layout of 20000 quads has 80000 vertices, more than 16-bit indices can address.
    mesh.indexFormat(IndexFormat::UInt32);
    mesh.SetVertices(v);
    mesh.SetUVs(0, uv);
    mesh.SetColors(c);
    mesh.SetIndices(tris, MeshTopology::Triangles, 0, false);
}

}  // namespace Engine
