#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {

// A body of revolution around y: rings from the top pole to the bottom one, each ring a circle
// of `segments` + 1 vertices (the seam repeats for the uvs). `profile(k)` gives ring k's
// height and radius and the normal's y and radial part.
struct RingPoint {
    float y, r, ny, nr;
};

template <class Profile>
std::shared_ptr<Mesh> Revolve(const char* name, int rings, int segments, Profile profile) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int k = 0; k <= rings; ++k) {
        const RingPoint p = profile(k);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            v.push_back({p.r * c, p.y, p.r * sn});
            n.push_back(Vector3(p.nr * c, p.ny, p.nr * sn).normalized());
            uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                          1.0f - static_cast<float>(k) / static_cast<float>(rings)});
        }
    }
    const int row = segments + 1;
    for (int k = 0; k < rings; ++k)
        for (int s = 0; s < segments; ++s) {
            const int a = k * row + s, b = a + row;
            // Seen from outside, clockwise.
            t.insert(t.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    auto m = std::make_shared<Mesh>();
    m->name(name);
    m->indexFormat(IndexFormat::UInt32);
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUVs(0, uv);
    m->SetTriangles(t);
    return m;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere() {
    constexpr int kRings = 16, kSegments = 24;
    return Revolve("Sphere", kRings, kSegments, [](int k) {
        const float polar = Mathf::PI * static_cast<float>(k) / kRings;
        const float y = std::cos(polar), r = std::sin(polar);
        return RingPoint{0.5f * y, 0.5f * r, y, r};
    });
}

std::shared_ptr<Mesh> PrimitiveMeshes::Capsule() {
    // Two half spheres of 8 rings each, the top one lifted by 0.5 and the bottom one lowered,
    // joined by the cylinder between rings 8 and 9.
    constexpr int kHalf = 8, kSegments = 24;
    return Revolve("Capsule", 2 * kHalf + 1, kSegments, [](int k) {
        const bool top = k <= kHalf;
        const int j = top ? k : k - 1;
        const float polar = Mathf::PI * static_cast<float>(j) / (2 * kHalf);
        const float y = std::cos(polar), r = std::sin(polar);
        return RingPoint{0.5f * y + (top ? 0.5f : -0.5f), 0.5f * r, y, r};
    });
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    // Each face: its normal and two axes across it, (right, up) as seen from outside.
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        const int base = static_cast<int>(v.size());
        const Vector3 c = f[0] * 0.5f, r = f[1] * 0.5f, u = f[2] * 0.5f;
        v.insert(v.end(), {c - r - u, c + r - u, c - r + u, c + r + u});
        n.insert(n.end(), {f[0], f[0], f[0], f[0]});
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // As the quad: bottom-left, top-right, bottom-right; top-right, bottom-left, top-left.
        t.insert(t.end(), {base, base + 3, base + 1, base + 3, base, base + 2});
    }
    auto m = std::make_shared<Mesh>();
    m->name("Cube");
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUVs(0, uv);
    m->SetTriangles(t);
    return m;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Named(std::string_view name) {
    if (name == "Quad") return Mesh::CreateQuad();
    if (name == "Cube") return Cube();
    if (name == "Sphere") return Sphere();
    if (name == "Capsule") return Capsule();
    return nullptr;
}

}  // namespace Engine
