#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EnumJson.h"

namespace Engine {

// Where the text's box sits against the object's origin.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

namespace detail {
inline constexpr const char* kTextAnchorNames[] = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}
inline void from_json(const nlohmann::json& j, TextAnchor& a) {
    a = detail::EnumFromJson<TextAnchor>(j, detail::kTextAnchorNames);
}
inline void to_json(nlohmann::json& j, const TextAnchor& a) {
    detail::EnumToJson(j, a, detail::kTextAnchorNames);
}

// Text in the scene, in the object's local XY plane, read facing the object's +z like a quad.
// Lines are split at '\n'; each line is characterSize × fontSize / 10 world units tall (times
// lineSpacing between lines) and every character cell is 0.6 of the line height wide. The
// anchor puts the corner, edge middle or centre of the text's box at the object's origin.
//
// Until the engine has a font renderer for the scene, the text is drawn as placeholder
// blocks: one filled block per visible character, in its cell, in `color` - the layout, size
// and anchor are those of the finished text. Drawn with the first material (a vertex-colour
// shader shows the colour). Main thread only.
class TextMesh : public Renderer {
public:
    static void DeclareFields(FieldList<TextMesh>& f) {
        f.Field("materials", &TextMesh::sharedMaterials)
            .Field("text", &TextMesh::text)
            .Field("anchor", &TextMesh::anchor)
            .Field("characterSize", &TextMesh::characterSize)
            .Field("fontSize", &TextMesh::fontSize)
            .Field("lineSpacing", &TextMesh::lineSpacing)
            .Field("color", &TextMesh::color);
    }

    std::string text;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float characterSize = 1.0f;
    int fontSize = 10;
    float lineSpacing = 1.0f;
    Color color = Color::white();

    // The text's box in local space (before the object's transform).
    Bounds localBounds() const;
    Bounds bounds() const override;
    void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) override;

private:
    struct Layout {
        std::vector<std::string> lines;
        float lineHeight = 0, cellWidth = 0, width = 0, height = 0;
        float left = 0, top = 0;  // the box's upper-left corner in local space
    };
    Layout MakeLayout() const;

    Mesh mesh_;
    MeshBuilder builder_;
};

}  // namespace Engine
