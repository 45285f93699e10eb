#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARFrame.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Draws the platform's camera picture behind everything the camera of its object renders,
// moves that camera to the platform's pose and gives it a projection from the ToF manager's
// colour calibration. Buffered (the default): the camera texture is drawn into a ring of
// `bufferLength` textures, each recorded with its pose and projection, and the oldest entry is
// shown with its own pose and projection (a lag of bufferLength - 1 frames). AR frame
// (UseARFrame): the current camera image's Y, U and V planes are uploaded and turned into
// colour by a material, with the live pose. Does nothing while the platform's session is not
// RUNNING or there is no ToF manager. Main thread only.
class BufferedBackgroundRenderer : public Engine::Component {
public:
    // Editor-set fields.
    std::int32_t cameraWidth = 480;
    std::int32_t cameraHeight = 640;
    std::int32_t bufferLength = 2;
    // Made from the DaDoriraShaders when the scene sets none.
    std::shared_ptr<Engine::Material> BackgroundRenderMaterial;
    std::shared_ptr<Engine::Material> ARBackgroundMaterial;
    std::shared_ptr<Engine::Material> ARFrameBackgroundMaterial;

    static void DeclareFields(Engine::FieldList<BufferedBackgroundRenderer>& f) {
        f.Field("cameraWidth", &BufferedBackgroundRenderer::cameraWidth)
            .Field("cameraHeight", &BufferedBackgroundRenderer::cameraHeight)
            .Field("bufferLength", &BufferedBackgroundRenderer::bufferLength);
    }

    bool UseARFrame() const { return useARFrame_; }
    void UseARFrame(bool value);
    std::int32_t BufferLength() const { return bufferLength; }
    // Restarts the ring at this length (at least 1).
    void BufferLength(std::int32_t length);

    // The scale and offset vector of the display's texture coordinates u0..u7.
    static Engine::Vector4 ScaleOffset(const std::array<float, 8>& uvs, Engine::ScreenOrientation orientation);
    // The off-centre projection of the colour calibration for the current screen.
    Engine::Matrix4x4 Projection() const;

    // What the AR-frame way last uploaded (tests).
    const std::shared_ptr<Engine::Texture2D>& YTexture() const { return yTexture_; }
    const std::shared_ptr<Engine::Texture2D>& UTexture() const { return uTexture_; }
    const std::shared_ptr<Engine::Texture2D>& VTexture() const { return vTexture_; }
    // The ring texture shown now, none while the ring fills (tests).
    std::shared_ptr<Engine::RenderTexture> Shown() const { return shown_; }
    const std::array<float, 8>& DisplayUvs() const { return displayUvs_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ResetRings();
    void DrawBuffered(const Platform::DaDorira::ARFrame& frame, Engine::ScreenOrientation orientation);
    void DrawARFrame(const Platform::DaDorira::ARFrame& frame, Engine::ScreenOrientation orientation);
    void MoveCamera(const Platform::DaDorira::ARPose& pose, const Engine::Matrix4x4& projection);
    std::shared_ptr<Engine::RenderTexture> NewRingTexture() const;

    Engine::Camera* renderCamera_ = nullptr;
    std::unique_ptr<Engine::CameraBackground> bufferedBackground_;
    std::unique_ptr<Engine::CameraBackground> frameBackground_;
    static constexpr std::array<float, 8> kBaseUvs = {0, 1, 0, 0, 1, 1, 1, 0};
    std::array<float, 8> displayUvs_ = kBaseUvs;
    std::mutex ringLock_;
    std::vector<std::shared_ptr<Engine::RenderTexture>> frameRing_;
    std::vector<Platform::DaDorira::ARPose> poseRing_;
    std::vector<Engine::Matrix4x4> projectionRing_;
    std::int32_t ringIndex_ = 0;
    std::shared_ptr<Engine::RenderTexture> shown_;
    bool useARFrame_ = false;
    std::vector<std::uint8_t> yBytes_, uBytes_, vBytes_;
    std::shared_ptr<Engine::Texture2D> yTexture_, uTexture_, vTexture_;
    Engine::ScreenOrientation lastOrientation_ = Engine::ScreenOrientation::AutoRotation;
    int lastScreenWidth_ = 0, lastScreenHeight_ = 0;
    std::string colorFrameFolder_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
