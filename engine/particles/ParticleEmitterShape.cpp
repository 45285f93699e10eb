/*
 * Turns random numbers into a start point and a flight direction for each new particle, in the
 * emitter's local space. Sample handles the simple shapes itself and hands meshes to SampleMesh,
 * which keeps a running table of triangle areas between calls. The numbers come from the caller's
 * generator, so the order and count of draws are part of what makes a seed repeatable.
 */
#include "engine/particles/ParticleEmitterShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {

Vector3 RandomUnit(ParticleRandom& random) {
    // Uniform on the sphere: z uniform in [-1, 1], the angle around z uniform.
    const float z = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, 2.0f * Mathf::PI);
    // Radius of the sphere's circle at height z, for example 0.8 at z = 0.6. The max guards the
    // root against a negative argument.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

void ParticleEmitterShape::Sample(ParticleRandom& random, Vector3& position,
                                  Vector3& direction) const {
    switch (shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            direction = RandomUnit(random);
            // Folds the lower half onto the upper one, which keeps the spread even.
            if (shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::fabs(direction.z);
            // Volume grows with the cube of the distance, so the cube root fills the ball evenly:
            // a draw of 0.125 lands at half the radius.
            position = direction * (radius * std::cbrt(random.Value()));
            return;
        }
        case ParticleSystemShapeType::Cone: {
            // A point on the base disc; its direction leans out by the angle in proportion to
            // its distance from the axis.
            const float a = random.Range(0.0f, 2.0f * Mathf::PI);
            // The square root spreads points evenly over the disc's area. A draw of 0.25 gives d =
            // 0.5, and with an angle of 25 the lean is 12.5 degrees.
            const float d = std::sqrt(random.Value());
            const Vector3 radial(std::cos(a), std::sin(a), 0.0f);
            position = radial * (radius * d);
            const float lean = angle * Mathf::Deg2Rad * d;
            direction = (Vector3(0, 0, std::cos(lean)) + radial * std::sin(lean)).normalized();
            return;
        }
        case ParticleSystemShapeType::Box:
            // Braced initialisers are evaluated left to right, so the draws go to x, y and z in a
            // fixed order.
            position = {boxSize.x * random.Range(-0.5f, 0.5f), boxSize.y * random.Range(-0.5f, 0.5f),
                        boxSize.z * random.Range(-0.5f, 0.5f)};
            direction = Vector3::forward();
            return;
        case ParticleSystemShapeType::Mesh:
            SampleMesh(random, position, direction);
            return;
    }
    position = Vector3::zero();
    direction = Vector3::forward();
}

void ParticleEmitterShape::SampleMesh(ParticleRandom& random, Vector3& position,
                                      Vector3& direction) const {
    // Set first, so that each early return below leaves a usable result.
    position = Vector3::zero();
    direction = Vector3::forward();
    if (!mesh || mesh->subMeshCount() == 0 || mesh->GetTopology(0) != MeshTopology::Triangles)
        return;
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indexData(0);
    if (areasOf_ != mesh.get() || areasVertexCount_ != v.size() || areasIndexCount_ != idx.size()) {
        areas_.clear();
        float total = 0;
        // One entry is stored per triangle, even when an index is out of range and its area counts
        // as 0, so entry t always matches the indices from t * 3. A trailing incomplete triangle
        // is skipped.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            float area = 0;
            if (idx[i] < v.size() && idx[i + 1] < v.size() && idx[i + 2] < v.size())
                area = 0.5f * Vector3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]])
                                  .magnitude();
            total += area;
            areas_.push_back(total);
        }
        areasOf_ = mesh.get();
        areasVertexCount_ = v.size();
        areasIndexCount_ = idx.size();
    }
    if (areas_.empty() || !(areas_.back() > 0)) return;
    const float pick = random.Value() * areas_.back();
    // Finds the first running total above pick: areas 1 and 3 are stored as 1 and 4, so a pick of
    // 2.5 gives triangle 1. A triangle of no area repeats the total before it and is passed over.
    const std::size_t t = std::min<std::size_t>(
        std::upper_bound(areas_.begin(), areas_.end(), pick) - areas_.begin(), areas_.size() - 1);
    const Vector3 a = v[idx[t * 3]], b = v[idx[t * 3 + 1]], c = v[idx[t * 3 + 2]];
    // Uniform on the triangle: fold the unit square onto it.
    float u = random.Value(), w = random.Value();
    // Points beyond the diagonal are mirrored back inside: u = 0.8, w = 0.7 becomes 0.2 and 0.3.
    if (u + w > 1) {
        u = 1 - u;
        w = 1 - w;
    }
    position = a + (b - a) * u + (c - a) * w;
    // The winding order a, b, c decides which side the particles leave from.
    const Vector3 n = Vector3::Cross(b - a, c - a);
    if (n.sqrMagnitude() > 0) direction = n.normalized();
}

}  // namespace Engine
