/*
 * Each running frame, the camera picture is drawn behind the scene and the camera is moved to
 * match it, in one of two ways that Update picks by useARFrame_. The buffered way writes picture,
 * pose and projection at one index of three parallel rings, steps the index on and shows the entry
 * it lands on, the oldest. The other way uploads the current frame's image planes and uses its
 * live pose. Both take the texture coordinates that Update has just stored in displayUvs_ and
 * finish in MoveCamera. Awake has to run first, as it makes the materials and sizes the rings.
 */
#include "sdk/dadorira/BufferedBackgroundRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Engine::ScreenOrientation;
using Platform::DaDorira::ARSession;

bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

std::shared_ptr<Engine::Material> MaterialOf(const char* shader) {
    return std::make_shared<Engine::Material>(Engine::Shader::Find(shader));
}

// A single-channel texture of the given size, made anew when missing or of another size.
void EnsurePlane(std::shared_ptr<Engine::Texture2D>& texture, int width, int height) {
    if (texture && texture->width() == width && texture->height() == height) return;
    texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::R8, false);
}

}  // namespace

void BufferedBackgroundRenderer::Awake() {
    renderCamera_ = GetComponent<Engine::Camera>();
    if (!BackgroundRenderMaterial) BackgroundRenderMaterial = MaterialOf("DaDorira/BackgroundRender");
    if (!ARBackgroundMaterial) ARBackgroundMaterial = MaterialOf("DaDorira/ARBackground");
    if (!ARFrameBackgroundMaterial) ARFrameBackgroundMaterial = MaterialOf("DaDorira/ARFrameBackground");
    // Raises an editor-set bufferLength below 1 to 1 and sizes the rings, which DrawBuffered
    // indexes without a check of its own.
    ResetRings();
    bufferedBackground_ = std::make_unique<Engine::CameraBackground>(
        renderCamera_, BackgroundRenderMaterial, Engine::CameraBackground::Mode::MaterialAsBackground);
    frameBackground_ = std::make_unique<Engine::CameraBackground>(
        renderCamera_, ARFrameBackgroundMaterial, Engine::CameraBackground::Mode::StandardBackground);
    colorFrameFolder_ = Engine::Application::persistentDataPath() + "/colorFrameData";
    if (!Engine::DeviceFiles::IsDirectory(colorFrameFolder_)) Engine::DeviceFiles::CreateDirectory(colorFrameFolder_);
}

void BufferedBackgroundRenderer::UseARFrame(bool value) {
    useARFrame_ = value;
    // Awake makes both backgrounds together, so this one test covers the two calls below. They get
    // opposite modes, so that only one draws its material.
    if (!bufferedBackground_) return;
    using Mode = Engine::CameraBackground::Mode;
    bufferedBackground_->mode(value ? Mode::StandardBackground : Mode::MaterialAsBackground);
    frameBackground_->mode(value ? Mode::MaterialAsBackground : Mode::StandardBackground);
}

void BufferedBackgroundRenderer::BufferLength(std::int32_t length) {
    bufferLength = std::max(1, length);
    ResetRings();
}

void BufferedBackgroundRenderer::ResetRings() {
    // ringLock_ is not recursive and is taken here, so no caller may hold it. The three rings
    // share one index and must keep the same length. A null texture marks an entry not yet filled;
    // the blank pose and projection beside it are overwritten before DrawBuffered reads them.
    std::lock_guard lock(ringLock_);
    bufferLength = std::max(1, bufferLength);
    ringIndex_ = 0;
    frameRing_.assign(bufferLength, nullptr);
    poseRing_.assign(bufferLength, Platform::DaDorira::ARPose{Engine::Vector3(), Engine::Quaternion(0, 0, 0, 0)});
    projectionRing_.assign(bufferLength, Engine::Matrix4x4());
    shown_.reset();
}

// The scale is the first corner (u0, u1) minus the last (u6, u7), and the offset is that last
// corner; outside portrait x and y trade places. For 0, 1, 0, 0, 1, 1, 1, 0 portrait gives (-1, 1,
// 1, 0) and landscape gives (1, -1, 0, 1).
Engine::Vector4 BufferedBackgroundRenderer::ScaleOffset(const std::array<float, 8>& u, ScreenOrientation orientation) {
    if (IsPortrait(orientation)) return {u[0] - u[6], u[1] - u[7], u[6], u[7]};
    return {u[1] - u[7], u[0] - u[6], u[7], u[6]};
}

Engine::Matrix4x4 BufferedBackgroundRenderer::Projection() const {
    auto* tof = V0::Tof::VantrixTofManager::Instance();
    auto settings = tof ? tof->CalibrationSettings() : nullptr;
    const float nearClip = renderCamera_ ? renderCamera_->nearClipPlane : 0.3f;
    const float farClip = renderCamera_ ? renderCamera_->farClipPlane : 1000.0f;
    // Without a usable calibration the camera's current matrix is handed back, or identity when
    // there is no camera. The tests also keep zero sizes and focal lengths out of the divisions
    // below.
    if (!settings || settings->colorWidth <= 0 || settings->colorHeight <= 0 || settings->c.fx <= 0 ||
        settings->c.fy <= 0)
        return renderCamera_ ? renderCamera_->projectionMatrix() : Engine::Matrix4x4::identity();
    const float colorWidth = static_cast<float>(settings->colorWidth);
    const float colorHeight = static_cast<float>(settings->colorHeight);
    const float offX = (settings->c.cx / colorWidth - 0.5f) * nearClip;
    const float offY = (settings->c.cy / colorHeight - 0.5f) * nearClip;
    float W = colorWidth, H = colorHeight, FX = settings->c.fx, FY = settings->c.fy, h = offX, v = offY;
    // In portrait the calibrated picture stands on its side, so a 640 x 480 calibration counts as
    // 480 x 640 and the focal lengths and offsets swap with it.
    if (IsPortrait(Engine::Screen::orientation())) {
        W = colorHeight;
        H = colorWidth;
        FX = settings->c.fy;
        FY = settings->c.fx;
        h = offY;
        v = offX;
    }
    const float a = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    float halfW, halfH;
    // The picture fills the screen and the surplus is cut off. At 480 x 640 on a 1080 x 1920
    // screen, 0.75 exceeds 0.5625, so the full height stays and 0.5625 * 640 = 360 of the 480
    // columns are seen. On a narrower picture the width stays and the height is cut to W / a.
    if (W / H > a) {
        halfW = a * H * nearClip / (2 * FX);
        halfH = H * nearClip / (2 * FY);
    } else {
        halfW = W * nearClip / (2 * FX);
        halfH = (W / a) * nearClip / (2 * FY);
    }
    return Engine::Matrix4x4::Frustum(h - halfW, h + halfW, v - halfH, v + halfH, nearClip, farClip);
}

void BufferedBackgroundRenderer::Update() {
    if (ARSession::Status() != Platform::DaDorira::SessionStatus::RUNNING || !V0::Tof::VantrixTofManager::Instance())
        return;
    auto frame = ARSession::CurrentFrame();
    if (!frame) return;
    displayUvs_ = frame->TransformDisplayUvCoords(kBaseUvs);
    const ScreenOrientation orientation = Engine::Screen::orientation();
    const int width = Engine::Screen::width(), height = Engine::Screen::height();
    // The last size starts at 0 x 0, so the first running frame with a real screen sends the
    // geometry; after that only a change does.
    if (width != lastScreenWidth_ || height != lastScreenHeight_ || orientation != lastOrientation_) {
        ARSession::SetDisplayGeometry(orientation, width, height);
        lastScreenWidth_ = width;
        lastScreenHeight_ = height;
        lastOrientation_ = orientation;
    }
    if (useARFrame_)
        DrawARFrame(*frame, orientation);
    else
        DrawBuffered(*frame, orientation);
}

std::shared_ptr<Engine::RenderTexture> BufferedBackgroundRenderer::NewRingTexture() const {
    return std::make_shared<Engine::RenderTexture>(cameraWidth, cameraHeight, 0);
}

void BufferedBackgroundRenderer::DrawBuffered(const Platform::DaDorira::ARFrame& frame, ScreenOrientation orientation) {
    const auto& u = displayUvs_;
    ARBackgroundMaterial->SetVector("_UvLeftTopBottom", Engine::Vector4(u[0], u[1], u[2], u[3]));
    ARBackgroundMaterial->SetVector("_UvRightTopBottom", Engine::Vector4(u[4], u[5], u[6], u[7]));
    BackgroundRenderMaterial->SetVector("_ScaleOffset", ScaleOffset(u, orientation));
    BackgroundRenderMaterial->SetInt("_ScreenRotation", static_cast<int>(orientation));
    std::lock_guard lock(ringLock_);
    // This is the entry shown by the previous call once the ring is full, so it is free to be
    // overwritten. A change of cameraWidth or cameraHeight takes effect here, one entry at a time.
    auto& slot = frameRing_[ringIndex_];
    if (!slot || slot->width() != cameraWidth || slot->height() != cameraHeight) slot = NewRingTexture();
    Engine::Graphics::Blit(ARSession::CameraTexture(), slot.get(), ARBackgroundMaterial.get());
    poseRing_[ringIndex_] = frame.CameraPose();
    projectionRing_[ringIndex_] = Projection();
    // Wraps at the ring's real size and not at bufferLength, a public field that can change
    // without ResetRings, so the index stays in range.
    ringIndex_ = (ringIndex_ + 1) % static_cast<std::int32_t>(frameRing_.size());
    auto& next = frameRing_[ringIndex_];
    // With length 2 the first frame fills entry 0 and finds entry 1 empty; the second fills entry
    // 1 and shows entry 0, one frame old. With length 1 the index returns to the entry just
    // written, so there is no lag.
    if (!next) {
        next = NewRingTexture();  // the ring still fills: nothing new to show
        return;
    }
    shown_ = next;
    BackgroundRenderMaterial->SetTexture("_MainTex", next);
    MoveCamera(poseRing_[ringIndex_], projectionRing_[ringIndex_]);
}

void BufferedBackgroundRenderer::DrawARFrame(const Platform::DaDorira::ARFrame& frame, ScreenOrientation orientation) {
    Platform::DaDorira::ARCameraImage image = frame.AcquireCameraImage();
    // With no image at hand the planes uploaded last stay in the material, while the camera still
    // follows the new pose below.
    if (image.IsAvailable()) {
        const int w = image.Width(), h = image.Height();
        ARFrameBackgroundMaterial->SetInt("_ScreenRotation", static_cast<int>(orientation));
        // Each chroma plane has half the width and half the height: 640 x 480 gives 307200 luma
        // bytes and 76800 for U and for V.
        const std::size_t luma = static_cast<std::size_t>(w) * h, chroma = luma / 4;
        if (yBytes_.size() != luma) yBytes_.assign(luma, 0);
        if (uBytes_.size() != chroma) uBytes_.assign(chroma, 0);
        if (vBytes_.size() != chroma) vBytes_.assign(chroma, 0);
        std::memcpy(yBytes_.data(), image.YPlane(), std::min<std::size_t>(luma, image.YPlaneLength()));
        const int s = image.UvPixelStride();
        // Within the lengths the platform reports for the planes.
        const std::size_t uLength = image.UPlaneLength(), vLength = image.VPlaneLength();
        for (std::size_t i = 0; i < chroma; ++i) {
            // Samples of one chroma plane lie s bytes apart, so a stride of 2 skips every other
            // byte and packs the rest tightly. Past the reported length 128 is used, the neutral
            // chroma value, which adds no tint.
            const std::size_t at = i * s;
            uBytes_[i] = at < uLength ? image.UPlane()[at] : 128;
            vBytes_[i] = at < vLength ? image.VPlane()[at] : 128;
        }
        EnsurePlane(yTexture_, w, h);
        EnsurePlane(uTexture_, w / 2, h / 2);
        EnsurePlane(vTexture_, w / 2, h / 2);
        yTexture_->LoadRawTextureData(yBytes_);
        yTexture_->Apply(false);
        uTexture_->LoadRawTextureData(uBytes_);
        uTexture_->Apply(false);
        vTexture_->LoadRawTextureData(vBytes_);
        vTexture_->Apply(false);
        ARFrameBackgroundMaterial->SetVector("_ScaleOffset", ScaleOffset(displayUvs_, orientation));
        ARFrameBackgroundMaterial->SetTexture("_UTex", uTexture_);
        ARFrameBackgroundMaterial->SetTexture("_VTex", vTexture_);
        ARFrameBackgroundMaterial->SetTexture("_MainTex", yTexture_);
    }
    MoveCamera(frame.CameraPose(), Projection());
}

void BufferedBackgroundRenderer::MoveCamera(const Platform::DaDorira::ARPose& pose, const Engine::Matrix4x4& projection) {
    if (!renderCamera_) return;
    renderCamera_->projectionMatrix(projection);
    transform().position(pose.position);
    transform().rotation(pose.rotation);
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
