#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace Vantrix::V0::Tof {
class VantrixTofManager;
}

namespace Vantrix::V0::DaDorira::Sample {

// The sample's time-stamp view: while its update flag is set (SetUpdateText toggles it),
// `TextA` shows the time stamp of the platform's current frame and `TextB` that of the newest
// ToF depth frame, both with group separators ("1,234,567"). grabCurrentFrames() takes a
// picture of both: the platform's camera texture drawn through `ARBackgroundMaterial` and then
// `RotationMaterial` into a colorWidth x colorHeight texture shown on `ColorImage` (while the
// session runs), and a copy of the ToF depth texture shown on `DepthImage`. SetRotation() sets
// the rotation material's "_ScreenRotation" from the screen orientation, once.
//
// Threads: the ToF frame handler (from the first run until destruction) runs on the ToF
// stream's thread and only stores the frame's time stamp in a slot it shares with this
// component, so a raise still running after the component is gone writes nowhere harmful;
// everything else runs on the main thread.
class DaDoriraTimeStamp : public Engine::Component {
public:
    Engine::Ref<Engine::Text> TextA;
    Engine::Ref<Engine::Text> TextB;
    Engine::Ref<Engine::RawImage> ColorImage;
    Engine::Ref<Engine::RawImage> DepthImage;
    std::shared_ptr<Engine::Material> ARBackgroundMaterial;
    std::shared_ptr<Engine::Material> RotationMaterial;
    std::int32_t colorWidth = 480;
    std::int32_t colorHeight = 640;

    static void DeclareFields(Engine::FieldList<DaDoriraTimeStamp>& f) {
        f.Field("TextA", &DaDoriraTimeStamp::TextA)
            .Field("TextB", &DaDoriraTimeStamp::TextB)
            .Field("ColorImage", &DaDoriraTimeStamp::ColorImage)
            .Field("DepthImage", &DaDoriraTimeStamp::DepthImage)
            .Field("ARBackgroundMaterial", &DaDoriraTimeStamp::ARBackgroundMaterial)
            .Field("RotationMaterial", &DaDoriraTimeStamp::RotationMaterial)
            .Field("colorWidth", &DaDoriraTimeStamp::colorWidth)
            .Field("colorHeight", &DaDoriraTimeStamp::colorHeight);
    }

    // Registers the component type and the three control methods below, so that persistent
    // listeners of buttons (a scene's "onClick") can name them. Main thread, once at start-up.
    static void Register();

    // Bound to controls.
    void SetUpdateText() { updateText_ = !updateText_; }
    void grabCurrentFrames();
    void SetRotation();

    // A whole number with "," between groups of three digits ("{0:n0}").
    static std::string FormatN0(std::int64_t value);
    // The "_ScreenRotation" value of an orientation: portrait 3, upside down 4, landscape left 1,
    // landscape right 2; 0 for any other.
    static int ScreenRotationOf(Engine::ScreenOrientation orientation);

    bool UpdatingText() const { return updateText_; }
    std::uint64_t LatestTofTimeStamp() const { return tofTimeStamp_->load(std::memory_order_acquire); }
    const std::shared_ptr<Engine::Texture2D>& GrabbedColor() const { return grabbedColor_; }
    const std::shared_ptr<Engine::Texture2D>& GrabbedDepth() const { return grabbedDepth_; }
    // The ToF frame handler as it is registered (tests raise frames through it).
    const Engine::Delegate<void(V0::Tof::VantrixTofManager*)>& TofFrameHandler() const { return handler_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GrabColor();
    void GrabDepth();

    std::shared_ptr<std::atomic<std::uint64_t>> tofTimeStamp_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    Engine::Delegate<void(V0::Tof::VantrixTofManager*)> handler_;
    bool listening_ = false;
    bool updateText_ = true;
    bool rotationSet_ = false;
    std::shared_ptr<Engine::Texture2D> grabbedColor_;
    std::shared_ptr<Engine::Texture2D> grabbedDepth_;
    std::shared_ptr<Engine::RenderTexture> background_;
    std::shared_ptr<Engine::RenderTexture> rotated_;
};

}  // namespace Vantrix::V0::DaDorira::Sample
