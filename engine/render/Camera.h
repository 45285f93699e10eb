#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderJson.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// What a camera clears before it draws. There is no sky: Skybox clears like SolidColor.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

NLOHMANN_JSON_SERIALIZE_ENUM(CameraClearFlags, {{CameraClearFlags::Skybox, "Skybox"},
                                                {CameraClearFlags::SolidColor, "SolidColor"},
                                                {CameraClearFlags::Depth, "Depth"},
                                                {CameraClearFlags::Nothing, "Nothing"}})

// A camera: draws the mesh renderers of the active scene objects whose layer is in its culling
// mask into its target render texture, or into the screen's frame buffer when it has none.
// Every frame the renderer draws the enabled cameras in order of `depth` (ties in the order they
// were enabled), after LateUpdate (see SceneRenderer). The camera looks along its transform's
// +Z with +Y up. Main thread only.
class Camera : public Component {
public:
    // Editor-set fields.
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Rect rect{0, 0, 1, 1};  // viewport, normalised to the target
    int cullingMask = -1;   // layer bits
    std::shared_ptr<RenderTexture> targetTexture;

    static void DeclareFields(FieldList<Camera>& f) {
        f.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("depth", &Camera::depth)
            .Field("clearFlags", &Camera::clearFlags)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("rect", &Camera::rect)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("targetTexture", &Camera::targetTexture);
    }

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they will render.
    static std::vector<Camera*> allCameras();

    // Width / height: the pixel rect's unless set; ResetAspect goes back to that.
    float aspect() const;
    void aspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_ = 0.0f; }

    // The projection: from the fields unless set explicitly (it then stays until
    // ResetProjectionMatrix). OpenGL convention, as Matrix4x4::Perspective.
    Matrix4x4 projectionMatrix() const;
    void projectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { customProjection_ = false; }
    // World to camera space (the camera looks down -Z there).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    // Size of the target in screen pixels (a render texture's own size, else the screen's) and
    // the viewport in those pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Points in screen pixels (origin bottom-left, z = distance along the view in world
    // units) and viewport coordinates (0..1).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // Draws this camera now, as the frame would (clear, renderers, its canvases).
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspect_ = 0.0f;
    bool customProjection_ = false;
    Matrix4x4 projection_;
    std::uint64_t enableOrder_ = 0;
};

}  // namespace Engine
