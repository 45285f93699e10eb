/*
 * Shows the depth picture laid over the colour camera's view. While the component is enabled, a
 * coroutine takes the newest depth frame and the calibration settings once per frame, asks the
 * coordinate manager which depth point belongs to each colour pixel, and writes the samples found
 * into a texture of the colour picture's size. Update separately keeps the element's size in step
 * with the colour resolution, and orientation events turn it.
 */
#include "sdk/coordinate/CoordinateMapperRawImage.h"

#include <cstring>

#include "engine/ui/RawImage.h"
#include "sdk/coordinate/VantrixCoordinateManager.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Coordinate {

void CoordinateMapperRawImage::Awake() { FindElement(true); }

void CoordinateMapperRawImage::FindElement(bool pointFiltering) {
    element.Find(*this);
    // A 1 x 1 placeholder that grows with the first mapped frame. RGBA4444 has 16 bits per texel,
    // the size of one depth sample, so samples are stored bit for bit. Point filtering matters for
    // that reason: blending neighbouring texels would mix the bit groups of different samples.
    depthTexture = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA4444, false);
    if (pointFiltering) depthTexture->filterMode(Engine::FilterMode::Point);
}

void CoordinateMapperRawImage::OnEnable() {
    VantrixManager::OnDeviceOrientationUpdated.Add({this, &CoordinateMapperRawImage::OnDeviceOrientationChanged});
    UpdateRotation();
    // Started on each enable; the loop ends by itself once the component is no longer active and
    // enabled.
    StartCoroutine(Process());
}

void CoordinateMapperRawImage::OnDisable() {
    // Has to name the same object and method as the Add in OnEnable to find that entry.
    VantrixManager::OnDeviceOrientationUpdated.Remove({this, &CoordinateMapperRawImage::OnDeviceOrientationChanged});
}

void CoordinateMapperRawImage::OnDeviceOrientationChanged(std::int32_t, std::int32_t) { UpdateRotation(); }

void CoordinateMapperRawImage::UpdateRotation() {
    if (AutoRotation) element.TurnWithDevice();
}

void CoordinateMapperRawImage::Update() { UpdateImageSize(); }

void CoordinateMapperRawImage::UpdateImageSize() {
    VantrixCoordinateManager* coordinate = VantrixCoordinateManager::Instance();
    if (!coordinate) return;
    std::shared_ptr<Tof::CalibrationSettingsProperty> settings;
    try {
        settings = coordinate->SettingsProperty();
    } catch (const std::exception& e) {
        VantrixManager::Logger()->WriteLog(LogLevel::Error, e.what());
        return;
    }
    if (!settings) return;
    bool changed = false;
    if (settings->colorWidth != latestColorWidth || settings->colorHeight != latestColorHeight) {
        latestColorWidth = settings->colorWidth;
        latestColorHeight = settings->colorHeight;
        // With a height of 0 the former ratio stays, which avoids a division by zero; 640 x 480
        // gives 1.333.
        if (latestColorHeight > 0) AspectRatio = static_cast<float>(latestColorWidth) / static_cast<float>(latestColorHeight);
        changed = true;
    }
    if (Maximize || changed) element.Fit(Maximize, AspectRatio, changed);
}

Engine::Routine CoordinateMapperRawImage::Process() {
    co_await Engine::WaitForEndOfFrame{};
    while (isActiveAndEnabled()) {
        // Caught inside the loop, so one failed frame is logged and the next is still tried. The
        // wait stands after the handler because co_await is not allowed within one.
        try {
            ProcessCoordinate();
        } catch (const std::exception& e) {
            VantrixManager::Logger()->WriteLog(LogLevel::Error, std::string(e.what()) + Utils::StackTrace(e));
        }
        co_await Engine::WaitForNextFrame{};
    }
}

// Returns both inputs or none, so the caller needs a single test.
std::optional<CoordinateMapperRawImage::MappingInput> CoordinateMapperRawImage::CurrentInput() {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    VantrixCoordinateManager* coordinate = VantrixCoordinateManager::Instance();
    if (!tof || !coordinate) return std::nullopt;
    MappingInput input{tof->DepthData(), nullptr};
    if (!input.depth) return std::nullopt;
    input.settings = coordinate->SettingsProperty();
    if (!input.settings) return std::nullopt;
    return input;
}

void CoordinateMapperRawImage::ProcessCoordinate() {
    const auto input = CurrentInput();
    if (!input) return;
    VantrixCoordinateManager* coordinate = VantrixCoordinateManager::Instance();
    const auto& settings = input->settings;
    const std::vector<std::int16_t>& samples = input->depth->Data();
    if (depthBuffer.size() != samples.size()) depthBuffer.resize(samples.size());
    std::copy(samples.begin(), samples.end(), depthBuffer.begin());
    const int colorWidth = settings->colorWidth, colorHeight = settings->colorHeight;
    const int depthWidth = settings->depthWidth, depthHeight = settings->depthHeight;
    // Tested before the sizes are multiplied as unsigned values, where a negative one would turn
    // into a huge count.
    if (colorWidth <= 0 || colorHeight <= 0 || depthWidth <= 0 || depthHeight <= 0) return;
    if (depthBuffer.size() != std::size_t(depthWidth) * std::size_t(depthHeight)) return;

    auto request = std::make_shared<ColorToDepthProperty>();
    request->depthFrame = depthBuffer;
    auto answer = coordinate->GetProperty(request);
    if (!answer || !answer->depthPoints) return;
    const std::vector<DepthPointProperty> points = *answer->depthPoints;  // the manager's shared array
    if (!MapDepth(points, depthBuffer, depthWidth, colorWidth, colorHeight)) return;
    if (depthTextureBuffer.size() == std::size_t(colorWidth) * std::size_t(colorHeight))
        ShowMappedDepth(colorWidth, colorHeight);
}

// Expects one point per colour pixel, row by row, and fills depthTextureBuffer in the same order.
// A point with -1 in either coordinate, or an index outside the samples, gives NoDepth.
bool CoordinateMapperRawImage::MapDepth(const std::vector<DepthPointProperty>& points,
                                        const std::vector<std::int16_t>& samples, int depthWidth, int colorWidth,
                                        int colorHeight) {
    if (colorWidth <= 0 || colorHeight <= 0) return false;
    const std::size_t pixels = std::size_t(colorWidth) * std::size_t(colorHeight);
    if (points.size() != pixels) return false;
    if (depthTextureBuffer.size() != pixels) depthTextureBuffer.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const DepthPointProperty& p = points[i];
        std::int16_t sample = NoDepth;
        if (p.x != -1 && p.y != -1) {
            // Depth rows lie one after another: with a depthWidth of 240, point (10, 2) reads
            // sample 490.
            const long k = long(p.x) + long(depthWidth) * long(p.y);
            if (k >= 0 && static_cast<std::size_t>(k) < samples.size()) sample = samples[static_cast<std::size_t>(k)];
        }
        depthTextureBuffer[i] = sample;
    }
    return true;
}

void CoordinateMapperRawImage::ShowMappedDepth(int colorWidth, int colorHeight) {
    auto texture = ShortToTexture2D(depthTextureBuffer, colorWidth, colorHeight);
    if (element.rawImage) element.rawImage->texture = texture;
}

std::shared_ptr<Engine::Texture2D> CoordinateMapperRawImage::ShortToTexture2D(const std::vector<std::int16_t>& samples,
                                                                              int width, int height) {
    // Two bytes per sample: 640 x 480 samples need 614400 bytes.
    if (depthTextureData.size() != samples.size() * 2) depthTextureData.resize(samples.size() * 2);
    std::memcpy(depthTextureData.data(), samples.data(), depthTextureData.size());
    // Resized before loading, so the bytes meet a texture of their own dimensions; Apply follows
    // only when the load succeeded.
    if (depthTexture->width() != width || depthTexture->height() != height) depthTexture->Reinitialize(width, height);
    if (depthTexture->LoadRawTextureData(depthTextureData)) depthTexture->Apply();
    return depthTexture;
}

}  // namespace Vantrix::V0::Coordinate
