/*
 * Turns each immediate-mode call into a small mesh and draws it at once. RunPass puts the
 * rasterizer and a pixel projection in a shared Pass, then calls the clients one after another.
 * Label, Box, DrawTexture and Button end in DrawQuad or DrawText, which return at once while that
 * Pass has no rasterizer. Both convert their rectangle to screen pixels on the CPU first, so only
 * the projection is left for the draw.
 */
#include "engine/ui/GUI.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
namespace {

// `raster` is non-null only while RunPass goes through the clients, and `projection` is meaningful
// only then. The rasterizer belongs to RunPass's caller.
struct Pass {
    Rasterizer* raster = nullptr;
    Matrix4x4 projection;
};

Pass& Current() {
    static Pass p;
    return p;
}

// Built on first use, so registration does not depend on static initialisation order. The pointers
// are not owned: a client must remove itself before it is destroyed.
std::vector<IImmediateGUI*>& Clients() {
    static std::vector<IImmediateGUI*> c;
    return c;
}

// GUI space (y down from the top) to screen pixels (y up), through GUI::matrix.
Rect ToScreen(const Rect& r) {
    // Only two opposite corners are mapped, which is exact for scaling and moving but not for
    // rotation. With a scale of 2 on a 120 high screen, y 10..30 becomes 20..60 and then 60..100
    // from the bottom. The min and max keep the rectangle ordered when the matrix mirrors it.
    const Vector3 a = GUI::matrix.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    const Vector3 b = GUI::matrix.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    const float h = static_cast<float>(Screen::height());
    return Rect::MinMaxRect(std::min(a.x, b.x), h - std::max(a.y, b.y), std::max(a.x, b.x),
                            h - std::min(a.y, b.y));
}

// Vertical scale of GUI::matrix, used for the font size. The lower bound keeps that size above
// zero when the matrix flattens y.
float GuiScale() {
    const Vector3 a = GUI::matrix.MultiplyVector({0, 1, 0});
    return std::max(1e-3f, std::abs(a.y));
}

}  // namespace

Matrix4x4 GUI::matrix = Matrix4x4::identity();
Color GUI::color = Color::white();

void GUI::AddClient(IImmediateGUI* client) {
    // A null or already registered client is ignored, so adding twice does not run OnGUI twice.
    if (client && std::find(Clients().begin(), Clients().end(), client) == Clients().end())
        Clients().push_back(client);
}

void GUI::RemoveClient(IImmediateGUI* client) {
    auto& c = Clients();
    c.erase(std::remove(c.begin(), c.end(), client), c.end());
}

void GUI::RunPass(Rasterizer& raster) {
    if (Clients().empty()) return;
    Pass& p = Current();
    p.raster = &raster;
    p.projection = Matrix4x4::Ortho(0, static_cast<float>(Screen::width()), 0,
                                    static_cast<float>(Screen::height()), -1e4f, 1e4f);
    // Loops over a copy because OnGUI may add or remove clients, which would invalidate iterators
    // into the real list. Such changes take effect in the next pass.
    for (IImmediateGUI* c : std::vector<IImmediateGUI*>(Clients())) {
        // Reset for each client, so a matrix or colour left behind by one does not reach the next.
        matrix = Matrix4x4::identity();
        color = Color::white();
        try {
            // A std::exception ends only this client's drawing; the remaining clients still run.
            c->OnGUI();
        } catch (const std::exception& e) {
            Console::LogError(std::string("Exception in OnGUI: ") + e.what());
        }
    }
    matrix = Matrix4x4::identity();
    p.raster = nullptr;
}

void GUI::DrawQuad(const Rect& position, const std::shared_ptr<Texture>& image, const Color& c) {
    Pass& p = Current();
    if (!p.raster) return;
    static const int kMainTex = Shader::PropertyToID("_MainTex");
    const Rect r = ToScreen(position);
    Mesh mesh;
    // Corners run bottom left, bottom right, top left, top right, and the UVs follow the same
    // order, so v = 0 is the image's bottom edge.
    const Vector3 v[] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0},
                         {r.xMax(), r.yMax(), 0}};
    const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Color k = c * color;
    const Color cs[] = {k, k, k, k};
    // Two triangles sharing the diagonal 0-3, both clockwise with y up.
    const int tris[] = {0, 3, 1, 3, 0, 2};
    mesh.SetVertices(v);
    mesh.SetUVs(0, uv);
    mesh.SetColors(cs);
    mesh.SetIndices(tris, MeshTopology::Triangles, 0, false);
    MaterialPropertyBlock block;
    // White leaves the vertex colour unchanged, so a quad without an image is a plain fill.
    block.SetTexture(kMainTex, image ? image : Texture2D::whiteTexture());
    p.raster->DrawMesh(mesh, 0, Rasterizer::Matrices(Matrix4x4::identity(), Matrix4x4::identity(), p.projection),
                       *Graphic::defaultMaterial(), &block, {.uiState = true});
}

void GUI::DrawText(const Rect& position, const std::string& text, const GUIStyle& style) {
    Pass& p = Current();
    if (!p.raster || text.empty()) return;
    static const int kMainTex = Shader::PropertyToID("_MainTex");
    const Rect r = ToScreen(position);
    const float scale = GuiScale();
    auto font = Font::Default();
    TextSettings s;
    s.font = font.get();
    // Text is laid out at its final pixel size instead of being stretched: size 14 under a scale
    // of 2 is laid out at 28.
    s.fontSize = static_cast<float>(style.fontSize) * scale;
    s.richText = style.richText;
    s.alignment = style.alignment;
    s.horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.rect = r;
    s.color = style.textColor * color;
    const TextLayoutResult l = TextLayout::Layout(text, s);
    if (l.quads.empty()) return;
    Mesh mesh;
    Text::BuildMesh(l, mesh);
    MaterialPropertyBlock block;
    // Asked for after the layout and mesh are done: a glyph lookup can replace the atlas texture,
    // and texture() uploads what is still pending.
    block.SetTexture(kMainTex, GlyphAtlas::Shared().texture());
    p.raster->DrawMesh(mesh, 0, Rasterizer::Matrices(Matrix4x4::identity(), Matrix4x4::identity(), p.projection),
                       *Graphic::defaultMaterial(), &block, {.uiState = true});
}

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    // The background goes first so that the text lands on top of it.
    if (style.background.a > 0) DrawQuad(position, nullptr, style.background);
    DrawText(position, text, style);
}

void GUI::Box(const Rect& position, const std::string& text, const GUIStyle& style) {
    GUIStyle s = style;
    // A style without a background gets a 60% black panel. The alignment below replaces the
    // caller's.
    if (s.background.a <= 0) s.background = Color(0, 0, 0, 0.6f);
    s.alignment = TextAnchor::UpperCenter;
    Label(position, text, s);
}

void GUI::Box(const Rect& position, const std::shared_ptr<Texture>& image) {
    DrawQuad(position, nullptr, Color(0, 0, 0, 0.6f));
    DrawTexture(position, image);
}

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image) {
    DrawQuad(position, image, Color::white());
}

bool GUI::Button(const Rect& position, const std::string& text, const GUIStyle& style) {
    GUIStyle s = style;
    const Rect screen = ToScreen(position);
    const bool held = Input::GetMouseButton(0) &&
                      screen.Contains({Input::mousePosition().x, Input::mousePosition().y});
    // The held shade applies only to the default background; one set in the style stays the same
    // while pressed.
    if (s.background.a <= 0) s.background = held ? Color(0.35f, 0.35f, 0.35f, 0.9f) : Color(0.2f, 0.2f, 0.2f, 0.85f);
    s.alignment = TextAnchor::MiddleCenter;
    Label(position, text, s);
    if (!Input::GetMouseButtonUp(0)) return false;
    // A tap: the finger went down inside and came up inside.
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Ended) continue;
        const Vector2 start = t.rawPosition;
        // Both points are tested against the screen rectangle, so a finger that slides in from
        // outside and lifts here does not press.
        return screen.Contains(t.position) && screen.Contains(start);
    }
    return false;
}

}  // namespace Engine
