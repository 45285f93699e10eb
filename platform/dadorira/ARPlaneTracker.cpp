/*
 * Grows planes from what a grid of rays sees of the world's known flat surfaces. The surfaces are
 * listed once, on the first update; after that each update sorts the ray hits by surface, joins
 * them to patches, merges patches that have met, and only then creates or refreshes the planes. A
 * patch is working state in surface coordinates, while its plane is the shared object handed out,
 * written only when the patch has changed. Planes that were merged away stay in all_ as stopped
 * ones.
 */
#include "platform/dadorira/ARPlaneTracker.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/dadorira/ARTrackableRegistry.h"
#include "platform/dadorira/ARWorldRays.h"
#include "platform/dadorira/Polygon2D.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::PlaneKind;
using kvar::device::Vec3;

// The y of the unit normal decides: above 0.9 means within about 26 degrees of straight up, and
// below 0.1 in size means within about 6 degrees of upright. A slope with y = 0.5 is
// UNKNOWN_FACING, which no plane-finding mode accepts, so it never becomes a plane.
ARPlaneType TypeOf(const Vec3& worldNormal) {
    if (worldNormal.y > 0.9) return ARPlaneType::HORIZONTAL_UPWARD_FACING;
    if (worldNormal.y < -0.9) return ARPlaneType::HORIZONTAL_DOWNWARD_FACING;
    if (std::fabs(worldNormal.y) < 0.1) return ARPlaneType::VERTICAL_FACING;
    return ARPlaneType::UNKNOWN_FACING;
}

bool Wanted(PlaneFindingMode mode, ARPlaneType type) {
    const bool horizontal =
        type == ARPlaneType::HORIZONTAL_UPWARD_FACING || type == ARPlaneType::HORIZONTAL_DOWNWARD_FACING;
    switch (mode) {
        case PlaneFindingMode::Disabled: return false;
        case PlaneFindingMode::Horizontal: return horizontal;
        case PlaneFindingMode::Vertical: return type == ARPlaneType::VERTICAL_FACING;
        case PlaneFindingMode::Both: return horizontal || type == ARPlaneType::VERTICAL_FACING;
    }
    return false;
}

// The name is taken by value so that it can be lowered in place; the word must already be lower
// case. The cast to unsigned char matters, since tolower is undefined for negative char values.
bool NameHas(std::string name, const char* word) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find(word) != std::string::npos;
}

ARPlaneSemanticLabel LabelOf(const kvar::device::PlaneInfo& info, const kvar::device::Scenario& scenario) {
    switch (info.kind) {
        case PlaneKind::Floor: return ARPlaneSemanticLabel::PLANE_FLOOR;
        case PlaneKind::Ceiling: return ARPlaneSemanticLabel::PLANE_CEILING;
        case PlaneKind::Wall: return ARPlaneSemanticLabel::PLANE_WALL;
        case PlaneKind::TableTop: break;
    }
    // The index is checked against the box list before use; a negative one turns huge in the cast
    // and fails the same check.
    const auto box = static_cast<std::size_t>(info.label.index);
    const std::string name = box < scenario.boxes.size() ? scenario.boxes[box].name : "";
    // Height is tested before the name, so a top less than 10 cm above the room's lowest level is
    // floor whatever its box is called.
    if (info.center.y - scenario.room.min.y < 0.1) return ARPlaneSemanticLabel::PLANE_FLOOR;  // a rug
    if (NameHas(name, "seat") || NameHas(name, "sofa") || NameHas(name, "chair") || NameHas(name, "bench"))
        return ARPlaneSemanticLabel::PLANE_SEAT;
    return ARPlaneSemanticLabel::PLANE_TABLE;
}

// Whether two rectangles overlap once the gap between them may be up to margin on each axis;
// touching edges count. With margin 0.35, spans 0 to 1 and 1.3 to 2 touch, as 1.3 <= 1.35. A
// single point is passed as a rectangle whose minimum and maximum are equal.
bool BoxesTouch(float minA, float maxA, float minB, float maxB, float oMinA, float oMaxA, float oMinB, float oMaxB,
                float margin) {
    return minA - margin <= oMaxA && oMinA <= maxA + margin && minB - margin <= oMaxB && oMinB <= maxB + margin;
}

// The grid's shift in a frame: a low-discrepancy walk over one cell, so that the hulls fill
// in smoothly while the camera holds still.
Engine::Vector2 Jitter(std::int64_t frame) {
    // Only the fraction of each product is kept: frame 1 gives about (0.618, 0.755), frame 2 about
    // (0.236, 0.510). Doubles keep that fraction accurate as the frame count grows.
    const double n = static_cast<double>(frame);
    return {static_cast<float>(n * 0.6180339887 - std::floor(n * 0.6180339887)),
            static_cast<float>(n * 0.7548776662 - std::floor(n * 0.7548776662))};
}

}  // namespace

std::vector<std::shared_ptr<ARPlane>> ARPlaneTracker::Live() const {
    std::vector<std::shared_ptr<ARPlane>> out;
    for (const auto& p : all_)
        if (p->GetTrackingState() != TrackingState::STOPPED && !p->GetSubsumedBy()) out.push_back(p);
    return out;
}

// Runs once, so type and label are fixed per surface and surfaces_ keeps its order and length,
// which lets Update index its hits by surface.
void ARPlaneTracker::Discover(const ARFrameContext& context) {
    discovered_ = true;
    const auto& world = context.device->GetWorld();
    for (const auto& info : world.Planes()) {
        Surface s;
        s.info = info;
        s.type = TypeOf(info.normal);
        s.label = LabelOf(info, world.GetScenario());
        surfaces_.push_back(std::move(s));
    }
}

// The hull stands in for all points seen so far: points inside it could never become corners
// later, so they need not be kept. A patch therefore only ever grows.
void ARPlaneTracker::Grow(Patch& patch, const std::vector<Engine::Vector2>& points) {
    std::vector<Engine::Vector2> all = patch.hull;
    all.insert(all.end(), points.begin(), points.end());
    patch.hull = Polygon2D::ConvexHull(std::move(all));
    // The bounds start inside out, so the first hull point sets all four.
    patch.minA = patch.minB = 1e9f;
    patch.maxA = patch.maxB = -1e9f;
    for (const auto& p : patch.hull) {
        patch.minA = std::min(patch.minA, p.x);
        patch.maxA = std::max(patch.maxA, p.x);
        patch.minB = std::min(patch.minB, p.y);
        patch.maxB = std::max(patch.maxB, p.y);
    }
}

void ARPlaneTracker::Place(const Surface& surface, Patch& patch) const {
    const auto& info = surface.info;
    // The plane's frame is centred on the bounding rectangle, not on the surface, so its origin
    // moves as the patch grows.
    const float ca = (patch.minA + patch.maxA) * 0.5f, cb = (patch.minB + patch.maxB) * 0.5f;
    const Engine::Vector3 x = ARWorldRays::ToEngine(info.axisU);
    const Engine::Vector3 y = ARWorldRays::ToEngine(info.normal);
    const Engine::Vector3 z = Engine::Vector3::Cross(x, y);
    // Turning the world's z over for the engine can leave the local z opposite to axisV; the
    // polygon's second coordinate must then change sign too. With cb = 0.5, a point at 0.8 becomes
    // 0.3, or -0.3 when flipped. The extents are the same either way.
    const float flip = Engine::Vector3::Dot(z, ARWorldRays::ToEngine(info.axisV)) < 0 ? -1.0f : 1.0f;
    ARPose center;
    center.position = ARWorldRays::ToEngine(info.center + info.axisU * ca + info.axisV * cb);
    center.rotation = Engine::Quaternion::LookRotation(z, y);
    std::vector<Engine::Vector2> polygon;
    polygon.reserve(patch.hull.size());
    for (const auto& p : patch.hull) polygon.emplace_back(p.x - ca, flip * (p.y - cb));
    patch.plane->SetGeometry(center, patch.maxA - patch.minA, patch.maxB - patch.minB, std::move(polygon));
}

// Joins patches pairwise until no two are close. The search starts again after every merge,
// because erasing shifts the elements and the grown patch may now reach a third one. Each round
// removes one patch, so it ends.
void ARPlaneTracker::Merge(Surface& surface, std::int64_t frameNs, std::vector<std::shared_ptr<ARTrackable>>& updated) {
    auto& patches = surface.patches;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < patches.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < patches.size() && !merged; ++j) {
                Patch& a = patches[i];
                Patch& b = patches[j];
                if (!BoxesTouch(a.minA, a.maxA, a.minB, a.maxB, b.minA, b.maxA, b.minB, b.maxB, kJoinDistance * 0.5f))
                    continue;
                // On equal areas the earlier patch wins.
                const bool aLarger = std::fabs(Polygon2D::SignedArea(a.hull)) >= std::fabs(Polygon2D::SignedArea(b.hull));
                Patch& big = aLarger ? a : b;
                Patch& small = aLarger ? b : a;
                Grow(big, small.hull);
                // The larger count is taken, not the sum: two patches both first seen in this
                // frame still have to wait for a second one.
                big.framesSeen = std::max(big.framesSeen, small.framesSeen);
                if (small.plane) {
                    if (!big.plane) {
                        big.plane = std::move(small.plane);  // the shown plane carries on
                    } else {
                        // Both patches were shown, so holders of the smaller plane must learn that
                        // it ended. It is reported here because its patch is about to go and
                        // Update will not meet it again.
                        small.plane->SetSubsumedBy(big.plane);
                        small.plane->SetTrackingState(TrackingState::STOPPED);
                        small.plane->MarkUpdated(frameNs);
                        updated.push_back(small.plane);
                    }
                }
                // Must come last, since a, b, big and small all refer into this vector.
                patches.erase(patches.begin() + static_cast<std::ptrdiff_t>(&small - patches.data()));
                merged = true;
            }
    }
}

void ARPlaneTracker::Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) {
    if (!context.device) return;
    if (!discovered_) Discover(context);
    const ARWorldRays rays(context);
    if (!rays.Valid()) return;

    // What the grid saw of each surface, in the surface's frame.
    std::vector<std::vector<Engine::Vector2>> seen(surfaces_.size());
    const Engine::Vector2 jitter = Jitter(context.frameIndex);
    const double cellW = static_cast<double>(rays.Camera().Width()) / kColumns;
    const double cellH = static_cast<double>(rays.Camera().Height()) / kRows;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // The shift is below one cell, so each of the 24 x 18 = 432 rays stays in its own
            // cell.
            const auto hit = rays.Cast(rays.ThroughPixel((c + jitter.x) * cellW, (r + jitter.y) * cellH));
            if (!hit || hit->distance > kMaxRange) continue;
            for (std::size_t i = 0; i < surfaces_.size(); ++i) {
                const auto& info = surfaces_[i].info;
                // The label alone is not enough: the normals must also agree to within about 18
                // degrees, and the point must lie within 2 cm of the surface's plane.
                if (!(hit->label == info.label) || kvar::device::Dot(hit->normal, info.normal) < 0.95) continue;
                const Vec3 d = hit->point - info.center;
                if (std::fabs(kvar::device::Dot(d, info.normal)) > 0.02) continue;
                // Clamping keeps rounding at an edge from making a plane larger than its surface.
                const double a = std::clamp(kvar::device::Dot(d, info.axisU), -info.halfU, info.halfU);
                const double b = std::clamp(kvar::device::Dot(d, info.axisV), -info.halfV, info.halfV);
                seen[i].emplace_back(static_cast<float>(a), static_cast<float>(b));
                // A hit counts for one surface at most.
                break;
            }
        }

    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        Surface& surface = surfaces_[i];
        // A surface that is unseen or not wanted is left as it is: patches and planes it already
        // has remain, but do not grow.
        if (seen[i].empty() || !Wanted(context.config.planeFinding, surface.type)) continue;
        // Each hit joins the first patch it is near, or starts one.
        std::vector<std::vector<Engine::Vector2>> joins(surface.patches.size());
        std::vector<std::vector<Engine::Vector2>> fresh;
        for (const auto& p : seen[i]) {
            bool joined = false;
            for (std::size_t k = 0; k < surface.patches.size() && !joined; ++k) {
                const Patch& patch = surface.patches[k];
                if (BoxesTouch(patch.minA, patch.maxA, patch.minB, patch.maxB, p.x, p.x, p.y, p.y, kJoinDistance)) {
                    joins[k].push_back(p);
                    joined = true;
                }
            }
            for (std::size_t k = 0; k < fresh.size() && !joined; ++k) {
                // Nearness is measured from the group's first hit, not its bounds: with the first
                // at 0, a hit at 0.3 joins and one at 0.5 starts another group.
                const Engine::Vector2 f = fresh[k].front();
                if (std::fabs(f.x - p.x) <= kJoinDistance && std::fabs(f.y - p.y) <= kJoinDistance) {
                    fresh[k].push_back(p);
                    joined = true;
                }
            }
            if (!joined) fresh.push_back({p});
        }
        // Runs parallel to the patches, so every new patch below must add its entry here too.
        std::vector<bool> changed(surface.patches.size(), false);
        for (std::size_t k = 0; k < joins.size(); ++k) {
            if (joins[k].empty()) continue;
            const auto before = surface.patches[k].hull.size();
            const float areaBefore = Polygon2D::SignedArea(surface.patches[k].hull);
            Grow(surface.patches[k], joins[k]);
            ++surface.patches[k].framesSeen;
            changed[k] = surface.patches[k].hull.size() != before ||
                         Polygon2D::SignedArea(surface.patches[k].hull) != areaBefore;
        }
        for (auto& points : fresh) {
            Patch patch;
            Grow(patch, points);
            patch.framesSeen = 1;
            surface.patches.push_back(std::move(patch));
            changed.push_back(true);
        }
        // Remember which planes grew before merging moves patches around.
        std::vector<std::shared_ptr<ARPlane>> grown;
        // Planes are remembered rather than indices, which Merge makes stale when it erases
        // patches.
        for (std::size_t k = 0; k < surface.patches.size(); ++k)
            if (changed[k] && surface.patches[k].plane) grown.push_back(surface.patches[k].plane);
        // Merging before planes are made lets a new patch beside a shown plane be absorbed,
        // instead of appearing as a plane only to be subsumed.
        Merge(surface, context.timestampNs, updated);

        for (Patch& patch : surface.patches) {
            const bool shown = patch.plane != nullptr;
            if (!shown) {
                // A patch of 0.2 x 0.1 m just reaches the 0.02 square metres asked for.
                if (patch.hull.size() < 3 || patch.framesSeen < 2 ||
                    std::fabs(Polygon2D::SignedArea(patch.hull)) < kMinArea)
                    continue;
                patch.plane = std::make_shared<ARPlane>(ARTrackableRegistry::Instance().NextId(), surface.type,
                                                        surface.label);
                all_.push_back(patch.plane);
            } else if (std::find(grown.begin(), grown.end(), patch.plane) == grown.end() &&
                       patch.plane->GetExtentX() == patch.maxA - patch.minA &&
                       patch.plane->GetExtentZ() == patch.maxB - patch.minB &&
                       patch.plane->GetPlanePolygon().size() == patch.hull.size()) {
                continue;  // nothing new of it this frame
            }
            Place(surface, patch);
            patch.plane->MarkUpdated(context.timestampNs);
            updated.push_back(patch.plane);
        }
    }
}

}  // namespace Platform::DaDorira
