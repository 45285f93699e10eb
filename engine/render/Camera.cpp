/*
 * Keeps the list of enabled cameras, orders them for rendering and converts points between world,
 * viewport and screen space. Cameras join and leave the list through OnEnable and OnDisable. The
 * conversions build on the pixel rect, the projection and the view matrix, which are computed
 * afresh from the fields and the transform on each call, so changes take effect at once. Drawing
 * itself is left to SceneRenderer.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/EnabledList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

EnabledList<Camera>& Enabled() {
    static EnabledList<Camera> cameras;
    return cameras;
}

}  // namespace

void Camera::OnEnable() { enableOrder_ = Enabled().Add(this); }
void Camera::OnDisable() { Enabled().Remove(this); }

Camera* Camera::main() {
    // Searches in render order: of two tagged cameras the one with the lower depth wins, even if
    // it was enabled later.
    for (Camera* c : allCameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled().items())
        if (c->IsAlive() && c->isActiveAndEnabled()) out.push_back(c);
    // The order number taken in OnEnable settles equal depths, so disabling and enabling a camera
    // again can move it behind its equals.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

Rect Camera::pixelRect() const {
    float w, h;
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    } else {
        w = static_cast<float>(Screen::width());
        h = static_cast<float>(Screen::height());
    }
    // The edges are clamped, not the size, so a rect hanging over the target is cut off: x = -0.25
    // with width 0.5 on 800 pixels covers 0 to 200.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    Rect r = pixelRect();
    // An empty viewport gives 1 rather than a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return projection_;
    if (orthographic) {
        float a = aspect();
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::projectionMatrix(const Matrix4x4& m) {
    projection_ = m;
    customProjection_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The transform looks along +Z but camera space looks down -Z, so z is flipped after going to
    // local space: a point 5 units ahead gets z = -5.
    return Matrix4x4::Scale({1, 1, -1}) * transform().worldToLocalMatrix();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // Points in the camera's plane have w = 0; a tiny divisor avoids dividing by zero and throws
    // them far off screen.
    float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // Clip range -1..1 becomes 0..1, and z is the distance ahead of the camera, negative behind
    // it.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f,
            r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // The point of the view ray through v at distance v.z along the view direction.
    Matrix4x4 inv = projectionMatrix().inverse();
    // Undoes the projection for the point on the near plane, z = -1 in clip space.
    Vector4 nearClip = inv * Vector4(v.x * 2 - 1, v.y * 2 - 1, -1, 1);
    Vector3 nearView = Vector3(nearClip.x, nearClip.y, nearClip.z) / nearClip.w;
    Vector3 view;
    if (orthographic && !customProjection_) {
        // Orthographic rays are parallel, so x and y hold at any distance.
        view = {nearView.x, nearView.y, -v.z};
    } else {
        // Perspective rays start at the camera, so the near point is scaled out to the distance:
        // near plane 0.3 and v.z = 6 give k = 20.
        float k = nearView.z != 0.0f ? -v.z / nearView.z : 0.0f;
        view = nearView * k;
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

void Camera::Render() { SceneRenderer::RenderCamera(*this); }

}  // namespace Engine
