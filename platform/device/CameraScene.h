#pragma once

#include <cstdint>
#include <vector>

#include "platform/device/CameraModel.h"
#include "platform/device/PixelRays.h"
#include "platform/device/World.h"

namespace kvar::device {

// The world as one camera sees it at one moment: every surface moved into camera space with the
// pixel rectangle it may cover, and per-surface shading constants. Built once per frame; Cast
// and the accessors are const and may run on several threads over different rows.
//
// Hit ids: 0 nothing (sky), 1..6 the room faces (RoomFace + 1), kBoxBase + 6 * box + face for
// box faces (face 0..2: -x, -y, -z, 3..5: +x, +y, +z in box axes), kCapsuleBase + n for the n-th
// capsule of the world state.
class CameraScene {
public:
    static constexpr uint32_t kBoxBase = 8;
    static constexpr uint32_t kCapsuleBase = 1u << 16;

    // value = dot(a, p) + b for a camera-space point p.
    struct LinearCoord {
        Vec3f a;
        float b = 0;
        float At(const Vec3f& p) const { return Dot(a, p) + b; }
    };
    // Shading constants of a flat face (room face or box face).
    struct FlatSurface {
        Vec3f normal;               // camera space, toward the camera's side
        float r = 0, g = 0, b = 0;  // lit colour: material colour times the light on the face
                                    // (divided by 128 where a texture multiplies it)
        float ir = 0;               // reflectivity for the ToF sensor
        const uint8_t* texture = nullptr;  // brightness texture (1/128 steps), or none
        LinearCoord u, v;                  // texel coordinates (already scaled to the texture)
    };
    // A capsule in camera space with its material.
    struct CapsuleSurface {
        Vec3f a, ba;
        float invBaba = 0, invRadius = 0;
        float r = 0, g = 0, b = 0, ir = 0;
    };

    CameraScene(const World& world, const WorldState& state, const RigidPose& cameraToWorld,
                const CameraModel& camera);

    // Nearest surface for every pixel of rows [y0, y1): depth along the optical axis in metres
    // (+inf for none) and hit id, written from the start of `depth` and `id`.
    void Cast(const PixelRays& rays, int y0, int y1, float* depth, uint32_t* id) const;

    const FlatSurface& Flat(uint32_t id) const { return flat_[id]; }  // 0 < id < kCapsuleBase
    const CapsuleSurface& Capsule(uint32_t id) const { return capsuleShading_[id - kCapsuleBase]; }
    SurfaceLabel Label(uint32_t id) const;

    // Camera-space direction in world axes (for the sky); light shade of a normal.
    Vec3f ToWorld(const Vec3f& d) const {
        return {Dot(toWorldRows_[0], d), Dot(toWorldRows_[1], d), Dot(toWorldRows_[2], d)};
    }
    float Ambient() const { return ambient_; }
    float Diffuse() const { return diffuse_; }
    const Vec3f& TowardLight() const { return towardLight_; }
    float Shade(const Vec3f& normal) const {
        const float c = Dot(normal, towardLight_);
        return ambient_ + diffuse_ * (c > 0 ? c : 0);
    }

private:
    struct Rect {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // half-open pixel ranges
    };
    struct Face {
        Vec3f m;  // -normal / distance: the ray (x, y, 1) meets the face at depth 1 / dot(m, ray)
        LinearCoord u, v;  // world coordinates along the face, for windows
    };
    struct WindowRect {
        int face;
        float u0, u1, v0, v1;
        Rect rect;
    };
    struct CsBox {
        Vec3f localX, localY, localZ;  // columns of the camera-to-box rotation
        // The box's planes minus the camera position, in box axes: along an axis whose slab
        // the camera lies beyond (bit k of `beyond`), `near` is the plane on the camera's side,
        // elsewhere the lower one.
        Vec3f near, far;
        unsigned beyond = 0;
        uint32_t entry[3];  // the face (0..5) a hit entering through the slab of axis k meets
        Rect rect;
    };
    struct CsCapsule {
        Vec3f a, b, ba;
        float baba, baoa, qc, ca, cb;  // per-frame parts of the ray-capsule equations
        float nearest;                 // below every depth at which a ray may meet it
        Rect rect;
    };

    Rect Bounds(const Vec3* corners, int count) const;
    // Nearest room face of every pixel of row y.
    void CastRoomRow(const PixelRays& rays, int y, const float* X, const float* Y, float* D,
                     uint32_t* I) const;
    // Nearest of `n` room faces of pixels [0, w) of X, Y; `inFront`: one of them is known to lie
    // in front of all these rays.
    void CastRoomSpan(const int* faces, int n, bool inFront, const float* X, const float* Y, int w,
                      float* D, uint32_t* I) const;

    const WorldState* state_;
    CameraModel camera_;
    Vec3f toWorldRows_[3];
    Vec3f towardLight_;
    float ambient_, diffuse_;
    Face faces_[kRoomFaceCount];
    int activeFaces_[kRoomFaceCount];  // faces some pixel ray can meet
    int activeFaceCount_ = 0;
    std::vector<WindowRect> windows_;
    std::vector<CsBox> boxes_;
    std::vector<CsCapsule> capsules_;
    std::vector<FlatSurface> flat_;
    std::vector<CapsuleSurface> capsuleShading_;
};

}  // namespace kvar::device
