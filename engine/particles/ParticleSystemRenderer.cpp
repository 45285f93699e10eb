/*
 * Turns the live particles of the ParticleSystem on the same object into one world-space batch per
 * draw, and gives the box around them. Both methods first bring positions to world space according
 * to the system's simulation space. Draw then picks one path for the whole batch: sprites with one
 * vertex per particle, or, once a particle has roll, quads built from the view's axes. The
 * builder, mesh and size list are kept between draws, so a path refills what it uses.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

bool InWorld(const ParticleSystem& s) {
    return s.main().simulationSpace == ParticleSystemSimulationSpace::World;
}

}  // namespace

Bounds ParticleSystemRenderer::bounds() const {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return Bounds(transform().position(), Vector3::zero());
    const bool world = InWorld(*system);
    const Matrix4x4 m = transform().localToWorldMatrix();
    Bounds b;
    bool first = true;
    for (const Particle& p : system->particles()) {
        const Vector3 at = world ? p.position : m.MultiplyPoint3x4(p.position);
        // Half the size along each world axis; the object's scale moves local particles apart but
        // does not widen this. Size 2 at x = 5 covers x 4 to 6.
        const Vector3 half = Vector3::one() * (p.startSize * 0.5f);
        // The first particle sets the box outright, so the default-constructed box does not count
        // towards the result.
        if (first) {
            b.SetMinMax(at - half, at + half);
            first = false;
        } else {
            b.Encapsulate(at - half);
            b.Encapsulate(at + half);
        }
    }
    return b;
}

void ParticleSystemRenderer::Draw(Rasterizer& raster, const Matrix4x4& view,
                                  const Matrix4x4& projection) {
    auto* system = GetComponent<ParticleSystem>();
    // Leaving here keeps mesh_ as the previous draw left it.
    if (!system || system->particleCount() == 0 || sharedMaterials.empty() || !sharedMaterials[0])
        return;
    const bool world = InWorld(*system);
    const Matrix4x4 model = transform().localToWorldMatrix();
    const auto& particles = system->particles();
    const std::size_t n = particles.size();
    auto at = [&](const Particle& p) { return world ? p.position : model.MultiplyPoint3x4(p.position); };
    const MaterialPropertyBlock& block = GetPropertyBlock();
    const MaterialPropertyBlock* overrides = block.isEmpty() ? nullptr : &block;
    // Identity as the model matrix: at() has already applied the object's transform to local
    // particles.
    const DrawMatrices m = Rasterizer::Matrices(Matrix4x4::identity(), view, projection);
    builder_.Clear();
    const bool rolled = std::any_of(particles.begin(), particles.end(),
                                    [](const Particle& p) { return p.rotation3D.z != 0; });
    if (!rolled) {
        // Unturned billboards are screen-aligned squares: drawn as such, without triangles.
        sizes_.resize(n);
        // Drops the quads and indices that an earlier draw with turned particles may have left.
        mesh_.Clear();
        for (std::size_t i = 0; i < n; ++i) {
            builder_.vertices.push_back(at(particles[i]));
            builder_.colors.push_back(particles[i].startColor);
            sizes_[i] = particles[i].startSize;
        }
        mesh_.SetVertices(builder_.vertices);
        mesh_.SetColors(builder_.colors);
        raster.DrawSprites(mesh_, sizes_, m, *sharedMaterials[0], overrides);
        return;
    }
    // The camera's right and up in world space: rows of the view matrix.
    const Vector3 right(view.m00, view.m01, view.m02), up(view.m10, view.m11, view.m12);
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const Vector3 c = at(p);
        const float h = p.startSize * 0.5f;
        Vector3 r = right * h, u = up * h;
        if (p.rotation3D.z != 0) {
            const float a = p.rotation3D.z * Mathf::Deg2Rad;
            const float cs = std::cos(a), sn = std::sin(a);
            // At 90 degrees this gives rr = u and uu = -r, so positive roll turns
            // counter-clockwise on screen.
            const Vector3 rr = r * cs + u * sn, uu = u * cs - r * sn;
            r = rr;
            u = uu;
        }
        builder_.AddQuad(c - r - u, c + r - u, c - r + u, c + r + u, p.startColor);
    }
    builder_.Apply(mesh_, false);
    raster.DrawMesh(mesh_, 0, m, *sharedMaterials[0], overrides);
}

}  // namespace Engine
