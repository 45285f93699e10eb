#include "engine/primitives/TextMesh.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace Engine {

TextMesh::Layout TextMesh::MakeLayout() const {
    Layout l;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            l.lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
    }
    l.lines.push_back(line);
    l.lineHeight = characterSize * static_cast<float>(std::max(fontSize, 0)) / 10.0f;
    l.cellWidth = 0.6f * l.lineHeight;
    std::size_t longest = 0;
    for (const auto& s : l.lines) longest = std::max(longest, s.size());
    l.width = static_cast<float>(longest) * l.cellWidth;
    const auto n = static_cast<float>(l.lines.size());
    l.height = n > 0 ? l.lineHeight * (1 + (n - 1) * lineSpacing) : 0;
    const int a = std::clamp(static_cast<int>(anchor), 0, 8);
    const int column = a % 3, row = a / 3;
    l.left = -l.width * 0.5f * static_cast<float>(column);
    l.top = l.height * 0.5f * static_cast<float>(row);
    return l;
}

Bounds TextMesh::localBounds() const {
    const Layout l = MakeLayout();
    Bounds b;
    b.SetMinMax({l.left, l.top - l.height, 0}, {l.left + l.width, l.top, 0});
    return b;
}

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
    if (sharedMaterials.empty() || !sharedMaterials[0] || text.empty()) return;
    const Layout l = MakeLayout();
    builder_.Clear();
    // A block leaves a margin in its cell so that neighbours stay apart.
    const float mx = l.cellWidth * 0.12f, my = l.lineHeight * 0.15f;
    for (std::size_t row = 0; row < l.lines.size(); ++row) {
        const float top = l.top - static_cast<float>(row) * l.lineHeight * lineSpacing;
        for (std::size_t col = 0; col < l.lines[row].size(); ++col) {
            if (l.lines[row][col] == ' ' || l.lines[row][col] == '\t') continue;
            const float x0 = l.left + static_cast<float>(col) * l.cellWidth + mx;
            const float x1 = x0 + l.cellWidth - 2 * mx;
            const float y1 = top - my, y0 = top - l.lineHeight + my;
            builder_.AddQuad({x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, color);
        }
    }
    if (builder_.vertices.empty()) return;
    builder_.Apply(mesh_);
    const DrawMatrices m = Rasterizer::Matrices(transform().localToWorldMatrix(), view, projection);
    const MaterialPropertyBlock& block = GetPropertyBlock();
    raster.DrawMesh(mesh_, 0, m, *sharedMaterials[0], block.isEmpty() ? nullptr : &block);
}

}  // namespace Engine
