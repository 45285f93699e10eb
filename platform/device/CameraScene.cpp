#include "platform/device/CameraScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/device/Simd.h"

namespace kvar::device {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNear = 0.02;  // metres: closer surfaces are not bounded by projection

bool IsWall(RoomFace f) { return f != RoomFace::Floor && f != RoomFace::Ceiling; }

CameraScene::LinearCoord Scaled(CameraScene::LinearCoord c, float s) { return {c.a * s, c.b * s}; }

}  // namespace

CameraScene::CameraScene(const World& world, const WorldState& state,
                         const RigidPose& cameraToWorld, const CameraModel& camera)
    : state_(&state), camera_(camera) {
    const Mat3& R = cameraToWorld.rotation;
    const Vec3& C = cameraToWorld.translation;
    const Mat3 toCamera = R.Transposed();
    for (int i = 0; i < 3; ++i) toWorldRows_[i] = Vec3f(R.Row(i));
    const Scenario& sc = world.GetScenario();
    const MaterialBank& bank = world.Materials();
    constexpr float kTexels = MaterialBank::kTextureSize;
    towardLight_ = Vec3f(toCamera * sc.light.towardLight);
    ambient_ = static_cast<float>(sc.light.ambient);
    diffuse_ = static_cast<float>(sc.light.diffuse);

    flat_.resize(kBoxBase + 6 * sc.boxes.size());
    auto fillFlat = [&](FlatSurface& f, const Vec3f& normal, uint16_t material,
                        const LinearCoord& u, const LinearCoord& v) {
        const Material& m = bank.Get(material);
        const float shade = Shade(normal) * (m.texture >= 0 ? 1.0f / 128.0f : 1.0f);
        f.normal = normal;
        f.r = m.r * shade;
        f.g = m.g * shade;
        f.b = m.b * shade;
        f.ir = m.ir;
        f.texture = m.texture >= 0 ? bank.Texture(m.texture) : nullptr;
        f.u = Scaled(u, m.tilesPerMetre * kTexels);
        f.v = Scaled(v, m.tilesPerMetre * kTexels);
    };

    // World coordinate `axis` of a camera-space point, as a linear form.
    auto worldCoord = [&](int axis) {
        return LinearCoord{Vec3f(R.Row(axis)), static_cast<float>((&C.x)[axis])};
    };
    const Room& room = sc.room;
    for (int f = 0; f < kRoomFaceCount; ++f) {
        const RoomFace face = static_cast<RoomFace>(f);
        const Vec3 n = World::RoomNormal(face);
        const Vec3 onPlane = n.x + n.y + n.z > 0 ? room.min : room.max;
        const double distance = std::max(1e-4, Dot(n, C - onPlane));
        Face& out = faces_[f];
        const Vec3 nc = toCamera * n;
        out.m = Vec3f(nc * (-1.0 / distance));
        const bool alongX = face == RoomFace::North || face == RoomFace::South;
        out.u = worldCoord(IsWall(face) ? (alongX ? 0 : 2) : 0);
        out.v = worldCoord(IsWall(face) ? 1 : 2);
        fillFlat(flat_[f + 1], Vec3f(nc), world.RoomMaterial(face), out.u, out.v);
    }
    // Faces that no ray of the picture heads toward need no test: dot(m, ray) is linear over
    // the image plane, so its largest value over the rays lies at a corner of their bounds.
    double nx0 = 1e9, nx1 = -1e9, ny0 = 1e9, ny1 = -1e9;
    for (int k = 0; k <= 64; ++k) {
        const double t = k / 64.0;
        const double W = camera.Width() - 1, H = camera.Height() - 1;
        for (const Vec2& px : {Vec2{t * W, 0}, Vec2{t * W, H}, Vec2{0, t * H}, Vec2{W, t * H}}) {
            const Vec3 r = camera.RayThrough(px.x, px.y);
            nx0 = std::min(nx0, r.x);
            nx1 = std::max(nx1, r.x);
            ny0 = std::min(ny0, r.y);
            ny1 = std::max(ny1, r.y);
        }
    }
    const double margin = 0.05 * std::max(nx1 - nx0, ny1 - ny0);
    for (int f = 0; f < kRoomFaceCount; ++f) {
        const Vec3f m = faces_[f].m;
        bool reachable = false;
        for (double x : {nx0 - margin, nx1 + margin}) {
            for (double y : {ny0 - margin, ny1 + margin})
                reachable = reachable || m.x * x + m.y * y + m.z > 0;
        }
        if (reachable) activeFaces_[activeFaceCount_++] = f;
    }

    for (const Window& w : room.windows) {
        const int f = static_cast<int>(w.wall);
        WindowRect win{f,
                       static_cast<float>(w.center.x - w.size.x / 2),
                       static_cast<float>(w.center.x + w.size.x / 2),
                       static_cast<float>(w.center.y - w.size.y / 2),
                       static_cast<float>(w.center.y + w.size.y / 2),
                       {}};
        const bool alongX = w.wall == RoomFace::North || w.wall == RoomFace::South;
        const double plane = w.wall == RoomFace::North   ? room.min.z
                             : w.wall == RoomFace::South ? room.max.z
                             : w.wall == RoomFace::West  ? room.min.x
                                                         : room.max.x;
        Vec3 corners[4];
        for (int k = 0; k < 4; ++k) {
            const double u = k & 1 ? win.u1 : win.u0, v = k & 2 ? win.v1 : win.v0;
            const Vec3 world = alongX ? Vec3{u, v, plane} : Vec3{plane, v, u};
            corners[k] = toCamera * (world - C);
        }
        win.rect = Bounds(corners, 4);
        windows_.push_back(win);
    }

    for (size_t i = 0; i < sc.boxes.size(); ++i) {
        const Box& b = sc.boxes[i];
        const Mat3 rb = Mat3::AxisAngle({0, 1, 0}, b.yaw);
        const Mat3 toLocal = rb.Transposed() * R;
        const Vec3 origin = rb.Transposed() * (C - b.center);  // camera centre in box axes
        CsBox out;
        out.localX = Vec3f(toLocal.Column(0));
        out.localY = Vec3f(toLocal.Column(1));
        out.localZ = Vec3f(toLocal.Column(2));
        const Vec3f lo(b.size * -0.5 - origin), hi(b.size * 0.5 - origin);
        for (int k = 0; k < 3; ++k) {
            const float l = (&lo.x)[k], h = (&hi.x)[k];
            const bool beyond = l > 0 || h < 0;
            (&out.near.x)[k] = beyond && h < 0 ? h : l;
            (&out.far.x)[k] = beyond && h < 0 ? l : h;
            out.beyond |= (beyond ? 1u : 0u) << k;
            // A ray crosses a slab's near plane in front of the camera only heading away from
            // the camera's side, so that side decides the face; where the camera lies within
            // the slab, no hit enters through it at all.
            out.entry[k] = static_cast<uint32_t>(l > 0 ? k : k + 3);
        }
        const LinearCoord local[3] = {{Vec3f(toLocal.Row(0)), static_cast<float>(origin.x)},
                                      {Vec3f(toLocal.Row(1)), static_cast<float>(origin.y)},
                                      {Vec3f(toLocal.Row(2)), static_cast<float>(origin.z)}};
        for (int k = 0; k < 6; ++k) {
            Vec3 axis;
            (&axis.x)[k % 3] = k < 3 ? -1 : 1;
            // Texture axes of a face: the two box axes across it.
            const int ua = k % 3 == 0 ? 2 : 0, va = k % 3 == 1 ? 2 : 1;
            fillFlat(flat_[kBoxBase + 6 * i + k], Vec3f(toCamera * (rb * axis)),
                     world.BoxMaterial(i), local[ua], local[va]);
        }
        Vec3 corners[8];
        for (int k = 0; k < 8; ++k) {
            const Vec3 c{(k & 1 ? 0.5 : -0.5) * b.size.x, (k & 2 ? 0.5 : -0.5) * b.size.y,
                         (k & 4 ? 0.5 : -0.5) * b.size.z};
            corners[k] = toCamera * (b.center + rb * c - C);
        }
        out.rect = Bounds(corners, 8);
        boxes_.push_back(out);
    }

    for (const WorldCapsule& c : state.capsules) {
        const Vec3 a = toCamera * (c.shape.a - C), b = toCamera * (c.shape.b - C);
        const double r = c.shape.radius;
        const Vec3 ba = b - a;
        const double baba = Dot(ba, ba), baoa = -Dot(ba, a);
        CsCapsule out;
        out.a = Vec3f(a);
        out.b = Vec3f(b);
        out.ba = Vec3f(ba);
        out.baba = static_cast<float>(baba);
        out.baoa = static_cast<float>(baoa);
        out.qc = static_cast<float>(baba * Dot(a, a) - baoa * baoa - r * r * baba);
        out.ca = static_cast<float>(Dot(a, a) - r * r);
        out.cb = static_cast<float>(Dot(b, b) - r * r);
        // Lowered far beyond the rounding of the depths the hit test computes.
        out.nearest = static_cast<float>(0.99 * (std::min(a.z, b.z) - r) - 1e-3);
        const Vec3 lo{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::min(a.z, b.z) - r};
        const Vec3 hi{std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, std::max(a.z, b.z) + r};
        Vec3 corners[8];
        for (int k = 0; k < 8; ++k) {
            corners[k] = {k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        }
        out.rect = Bounds(corners, 8);
        capsules_.push_back(out);

        const Material& m = bank.Get(c.material);
        CapsuleSurface s;
        s.a = out.a;
        s.ba = out.ba;
        s.invBaba = baba > 0 ? static_cast<float>(1.0 / baba) : 0.0f;
        s.invRadius = r > 0 ? static_cast<float>(1.0 / r) : 0.0f;
        s.r = m.r;
        s.g = m.g;
        s.b = m.b;
        s.ir = m.ir;
        capsuleShading_.push_back(s);
    }
}

CameraScene::Rect CameraScene::Bounds(const Vec3* corners, int count) const {
    const int w = camera_.Width(), h = camera_.Height();
    bool anyFront = false, anyNear = false;
    for (int k = 0; k < count; ++k) {
        anyFront = anyFront || corners[k].z > kNear;
        anyNear = anyNear || corners[k].z <= kNear;
    }
    if (!anyFront) return {};
    if (anyNear) return {0, w, 0, h};
    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
    for (int k = 0; k < count; ++k) {
        const Vec2 p = *camera_.Project(corners[k]);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Distortion bends straight edges, so widen the rectangle where it applies.
    double m = 2;
    if (camera_.GetIntrinsics().HasDistortion()) m += 0.04 * std::max(x1 - x0, y1 - y0) + 4;
    auto clampi = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    return {clampi(std::floor(x0 - m), 0, w), clampi(std::ceil(x1 + m) + 1, 0, w),
            clampi(std::floor(y0 - m), 0, h), clampi(std::ceil(y1 + m) + 1, 0, h)};
}

// Entry and exit distances along one box axis of rays with inverse direction `inv` along it.
// Where the camera lies beyond the slab, a ray that can meet the box heads toward it and meets
// `near` (the camera's side) first, and a ray heading away gets an entry past its exit, so it
// misses as it would with the two sorted. Elsewhere the order depends on the ray.
template <bool kBeyond>
static void Slab(float near, float far, simd::FV inv, simd::FV& n, simd::FV& f) {
    using namespace simd;
    const FV a = Splat(near) * inv, b = Splat(far) * inv;
    if constexpr (kBeyond) {
        n = a;
        f = b;
    } else {
        n = Min(a, b);
        f = Max(a, b);
    }
}

// Slab test in box axes over pixels [x0, x1) of a row, for the kBeyond mask of the box. The
// constants come by value, so that the stores cannot alias them and they stay in registers.
template <unsigned kBeyond>
static void CastBoxSpan(Vec3f lx, Vec3f ly, Vec3f lz, Vec3f near, Vec3f far, const uint32_t* face,
                        const float* X, const float* Y, int x0, int x1, float* D, uint32_t* I) {
    using namespace simd;
    const FV zero = Splat(0.0f), one = Splat(1.0f);
    const UV fX = Splat(face[0]), fY = Splat(face[1]), fZ = Splat(face[2]);
    for (int i = x0; i < x1; i += kLanes) {
        const FV x = Load(X + i), yy = Load(Y + i);
        const FV dx = Splat(lx.x) * x + Splat(ly.x) * yy + Splat(lz.x);
        const FV dy = Splat(lx.y) * x + Splat(ly.y) * yy + Splat(lz.y);
        const FV dz = Splat(lx.z) * x + Splat(ly.z) * yy + Splat(lz.z);
        FV nx, fx, ny, fy, nz, fz;
        Slab<(kBeyond & 1) != 0>(near.x, far.x, one / dx, nx, fx);
        Slab<(kBeyond & 2) != 0>(near.y, far.y, one / dy, ny, fy);
        Slab<(kBeyond & 4) != 0>(near.z, far.z, one / dz, nz, fz);
        const FV tn = Max(nx, Max(ny, nz)), tf = Min(fx, Min(fy, fz));
        const FV d0 = Load(D + i);
        const IV hit = (tn <= tf) & (tn > zero) & (tn < d0);
        // Entry face: the axis whose slab was entered last.
        const IV isX = tn == nx, isY = (tn == ny) & ~isX;
        const UV f = Select(isX, fX, Select(isY, fY, fZ));
        Store(D + i, Select(hit, tn, d0));
        Store(I + i, Select(hit, f, Load(I + i)));
    }
}

// Room faces, seen from inside: the ray (x, y, 1) meets face f at depth 1 / dot(m_f, ray) when
// that is positive, and the nearest face has the largest dot product. The faces' constants are
// gathered once per run of pixels and the face loop is unrolled for the count, so the pixel
// loop keeps them in registers. kInFront: some face is known to lie in front of every ray, so
// none sees the sky (and a single face wins everywhere).
template <int kFaces, bool kInFront>
static void CastRoomFaces(const float m[][3], const uint32_t* ids, const float* X, const float* Y,
                          int w, float* D, uint32_t* I) {
    using namespace simd;
    const FV inf = Splat(kInf), zero = Splat(0.0f), one = Splat(1.0f);
    for (int i = 0; i < w; i += kLanes) {
        const FV x = Load(X + i), yy = Load(Y + i);
        FV best = zero;
        UV face = Splat(0u);
        for (int a = 0; a < kFaces; ++a) {
            const FV s = Splat(m[a][0]) * x + Splat(m[a][1]) * yy + Splat(m[a][2]);
            if (kInFront && kFaces == 1) {
                face = Splat(ids[a]);
                best = s;
            } else {
                face = Select(s > best, Splat(ids[a]), face);
                best = Max(s, best);
            }
        }
        Store(D + i, kInFront ? one / best : Select(best > zero, one / best, inf));
        Store(I + i, face);
    }
}

void CameraScene::CastRoomSpan(const int* faces, int n, bool inFront, const float* X,
                               const float* Y, int w, float* D, uint32_t* I) const {
    float m[kRoomFaceCount][3];
    uint32_t ids[kRoomFaceCount];
    for (int a = 0; a < n; ++a) {
        const Vec3f mf = faces_[faces[a]].m;
        m[a][0] = mf.x;
        m[a][1] = mf.y;
        m[a][2] = mf.z;
        ids[a] = static_cast<uint32_t>(faces[a] + 1);
    }
    // The loop unrolled for the face count (direct calls, which the compiler inlines).
    auto unrolled = [&]<bool kInFront, int... K>(std::integer_sequence<int, K...>) {
        ((n == K && (CastRoomFaces<K, kInFront>(m, ids, X, Y, w, D, I), true)) || ...);
    };
    constexpr auto counts = std::make_integer_sequence<int, kRoomFaceCount + 1>{};
    if (inFront) {
        unrolled.template operator()<true>(counts);
    } else {
        unrolled.template operator()<false>(counts);
    }
}

void CameraScene::CastRoomRow(const PixelRays& rays, int y, const float* X, const float* Y,
                              float* D, uint32_t* I) const {
    // Leaving out a face that never wins changes no pixel. Faces take over from each other only
    // near their common edges, so over most chunks of a row one face is left: a face whose
    // largest value dot(m, ray) over the chunk's rectangle of rays stays below the smallest value
    // of another face, or below zero (the ray meets it behind the camera), each widened by far
    // more than its rounding, never wins there. dot(m, ray) is linear, so its range over the
    // rectangle is its value at the centre plus or minus the half-sizes weighted by |m|.
    const int* row = activeFaces_;
    const int n = activeFaceCount_;
    const int w = rays.Width();
    const PixelRays::Bounds& rowRays = rays.RowBounds(y);
    const double ax = std::max(std::abs(rowRays.x0), std::abs(rowRays.x1));
    const double ay = std::max(std::abs(rowRays.y0), std::abs(rowRays.y1));
    struct Linear {
        double x, y, z, absX, absY, slack;
    } lin[kRoomFaceCount];
    for (int a = 0; a < n; ++a) {
        const Vec3f m = faces_[row[a]].m;
        lin[a] = {m.x, m.y, m.z, std::abs(m.x), std::abs(m.y),
                  1e-5 * (std::abs(m.x) * ax + std::abs(m.y) * ay + std::abs(m.z))};
    }
    // The faces kept over a rectangle, as a bit mask over `row`, and whether one of them lies in
    // front of all its rays (its smallest value stays above zero).
    constexpr unsigned kInFront = 1u << kRoomFaceCount;
    auto keep = [&](const PixelRays::Bounds& r) {
        const double cx = 0.5 * (r.x0 + r.x1), cy = 0.5 * (r.y0 + r.y1);
        const double hx = 0.5 * (r.x1 - r.x0), hy = 0.5 * (r.y1 - r.y0);
        double hi[kRoomFaceCount], floor = 0;
        for (int a = 0; a < n; ++a) {
            const Linear& l = lin[a];
            const double mid = l.x * cx + l.y * cy + l.z;
            const double half = l.absX * hx + l.absY * hy + l.slack;
            hi[a] = mid + half;
            floor = std::max(floor, mid - half);
        }
        unsigned mask = floor > 0 ? kInFront : 0;
        for (int a = 0; a < n; ++a) mask |= static_cast<unsigned>(hi[a] >= floor) << a;
        return mask;
    };
    // Runs of pixels with the same faces are cast at once.
    unsigned run = 0;
    int runStart = 0;
    auto extend = [&](unsigned mask, int i) {
        if (i == runStart || mask == run) {
            run = mask;
            return;
        }
        int faces[kRoomFaceCount], count = 0;
        for (int a = 0; a < n; ++a) {
            if (run >> a & 1) faces[count++] = row[a];
        }
        CastRoomSpan(faces, count, (run & kInFront) != 0, X + runStart, Y + runStart,
                     i - runStart, D + runStart, I + runStart);
        run = mask;
        runStart = i;
    };
    for (int c = 0; c < rays.ChunksPerRow(); ++c)
        extend(keep(rays.ChunkBounds(y, c)), c * PixelRays::kChunk);
    extend(~run, w);  // casts the last run
}

// Every loop below runs kLanes pixels at a time and may compute up to kLanes - 1 pixels past a
// row's end: the rays and the band buffers carry that much slack, and what spills into the next row
// is overwritten when that row is cast.
void CameraScene::Cast(const PixelRays& rays, int y0, int y1, float* depth, uint32_t* id) const {
    using namespace simd;
    const int w = rays.Width();
    const FV inf = Splat(kInf), zero = Splat(0.0f), one = Splat(1.0f);
    for (int y = y0; y < y1; ++y) {
        const float* X = rays.X() + static_cast<size_t>(y) * w;
        const float* Y = rays.Y() + static_cast<size_t>(y) * w;
        const float* IL2 = rays.InvLength2() + static_cast<size_t>(y) * w;
        float* D = depth + static_cast<size_t>(y - y0) * w;
        uint32_t* I = id + static_cast<size_t>(y - y0) * w;

        CastRoomRow(rays, y, X, Y, D, I);

        // Windows open walls to the sky.
        for (const WindowRect& win : windows_) {
            if (y < win.rect.y0 || y >= win.rect.y1) continue;
            const Face& face = faces_[win.face];
            const UV fid = Splat(static_cast<uint32_t>(win.face + 1));
            for (int i = win.rect.x0; i < win.rect.x1; i += kLanes) {
                const UV ids = Load(I + i);
                const IV onWall = ids == fid;
                if (!Any(onWall)) continue;
                const FV z = Load(D + i);
                const FV px = Load(X + i) * z, py = Load(Y + i) * z;
                const FV u = Splat(face.u.a.x) * px + Splat(face.u.a.y) * py +
                             Splat(face.u.a.z) * z + Splat(face.u.b);
                const FV v = Splat(face.v.a.x) * px + Splat(face.v.a.y) * py +
                             Splat(face.v.a.z) * z + Splat(face.v.b);
                const IV open = onWall & (u >= Splat(win.u0)) & (u <= Splat(win.u1)) &
                                (v >= Splat(win.v0)) & (v <= Splat(win.v1));
                Store(D + i, Select(open, inf, z));
                Store(I + i, Select(open, Splat(0u), ids));
            }
        }

        // Boxes: slab test in box axes, unrolled for the axes whose slab the camera lies beyond.
        for (size_t b = 0; b < boxes_.size(); ++b) {
            const CsBox& box = boxes_[b];
            if (y < box.rect.y0 || y >= box.rect.y1) continue;
            const uint32_t base = static_cast<uint32_t>(kBoxBase + 6 * b);
            const uint32_t face[3] = {base + box.entry[0], base + box.entry[1],
                                      base + box.entry[2]};
            [&]<unsigned... K>(std::integer_sequence<unsigned, K...>) {
                ((box.beyond == K &&
                  (CastBoxSpan<K>(box.localX, box.localY, box.localZ, box.near, box.far, face, X,
                                  Y, box.rect.x0, box.rect.x1, D, I),
                   true)) ||
                 ...);
            }
            (std::make_integer_sequence<unsigned, 8>{});
        }

        // Capsules: the nearest entry into the side or either end sphere.
        for (size_t c = 0; c < capsules_.size(); ++c) {
            const CsCapsule& cap = capsules_[c];
            if (y < cap.rect.y0 || y >= cap.rect.y1) continue;
            const UV cid = Splat(static_cast<uint32_t>(kCapsuleBase + c));
            const Vec3f a = cap.a, bb = cap.b, ba = cap.ba;
            const FV baba = Splat(cap.baba), baoa = Splat(cap.baoa), qc = Splat(cap.qc);
            const FV ca = Splat(cap.ca), cb = Splat(cap.cb);
            const bool outsideCylinder = cap.qc > 0, outsideA = cap.ca > 0, outsideB = cap.cb > 0;
            const FV nearest = Splat(cap.nearest);
            for (int i = cap.rect.x0; i < cap.rect.x1; i += kLanes) {
                // Pixels that already see something nearer than the whole capsule keep it.
                const FV d0 = Load(D + i);
                if (!Any(d0 > nearest)) continue;
                const FV x = Load(X + i), yy = Load(Y + i);
                const FV bard = Splat(ba.x) * x + Splat(ba.y) * yy + Splat(ba.z);
                const FV rdoa = -(Splat(a.x) * x + Splat(a.y) * yy + Splat(a.z));
                // The ray against the infinite cylinder: missing it misses the capsule, which
                // is what most pixels of the rectangle do.
                const FV dd = x * x + yy * yy + one;
                const FV qa = baba * dd - bard * bard;
                const FV qb = baba * rdoa - baoa * bard;
                const FV h = qb * qb - qa * qc;
                const IV touches = h >= zero;
                if (!Any(touches)) continue;
                // Side, kept between the end planes. Entering it from outside the infinite
                // cylinder is the first hit: the end spheres lie inside that cylinder.
                const FV tc = (-qb - Sqrt(Max(h, zero))) / qa;
                const FV along = baoa + tc * bard;
                const IV sideOk =
                    touches & (qa > zero) & (along > zero) & (along < baba) & (tc > zero);
                FV t = outsideCylinder ? Select(sideOk, tc, inf) : inf;
                // Otherwise an end sphere: the one beyond the end plane where the cylinder was
                // met (both where that is unknown: a ray along the axis, or from inside it).
                const IV rest = outsideCylinder ? touches & ~sideOk : touches;
                const IV needA = rest & ~(along > zero), needB = rest & ~(along < baba);
                const FV il2 = Load(IL2 + i);
                if (outsideA && Any(outsideCylinder ? needA : rest)) {
                    const FV ha = rdoa * rdoa - dd * ca;
                    const FV ta = (-rdoa - Sqrt(Max(ha, zero))) * il2;
                    t = Min(t, Select((outsideCylinder ? needA : rest) & (ha > zero) & (ta > zero),
                                      ta, inf));
                }
                if (outsideB && Any(outsideCylinder ? needB : rest)) {
                    const FV rdob = -(Splat(bb.x) * x + Splat(bb.y) * yy + Splat(bb.z));
                    const FV hb = rdob * rdob - dd * cb;
                    const FV tb = (-rdob - Sqrt(Max(hb, zero))) * il2;
                    t = Min(t, Select((outsideCylinder ? needB : rest) & (hb > zero) & (tb > zero),
                                      tb, inf));
                }
                const IV hit = t < d0;
                Store(D + i, Select(hit, t, d0));
                Store(I + i, Select(hit, cid, Load(I + i)));
            }
        }
    }
}

SurfaceLabel CameraScene::Label(uint32_t id) const {
    if (id == 0) return {SurfaceKind::Sky, 0};
    if (id >= kCapsuleBase) return state_->capsules[id - kCapsuleBase].label;
    if (id >= kBoxBase) return {SurfaceKind::Furniture, static_cast<int>((id - kBoxBase) / 6)};
    const RoomFace f = static_cast<RoomFace>(id - 1);
    return {f == RoomFace::Floor     ? SurfaceKind::Floor
            : f == RoomFace::Ceiling ? SurfaceKind::Ceiling
                                     : SurfaceKind::Wall,
            static_cast<int>(id - 1)};
}

}  // namespace kvar::device
