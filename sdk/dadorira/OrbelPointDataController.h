#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "sdk/dadorira/PointFrame.h"

// Turns the platform's depth images into depth frames for the depth point-cloud effect. While
// enabled and not paused, a routine polls every frame; while the session is RUNNING or PAUSED,
// one polled frame in FrameInterval + 1 is processed: every DEPTH16 sample is split into its
// depth (low 13 bits) and confidence (top 3 bits), the body mask published through
// BodyMaskHelper (a copy with its own size) is reduced to the depth size by nearest sampling,
// and PointCloudDataRefresh is raised with the frame. After an app pause polling restarts
// resumeDelay (2 s of game time) after the resume. Main thread.
class OrbelPointDataController : public Engine::Component {
public:
    // Editor-set: not used by the component.
    std::shared_ptr<Engine::Texture> DepthView;

    std::int32_t Depth_width = 240;
    std::int32_t Depth_Height = 180;
    std::int32_t Mask_width = 1440;
    std::int32_t Mask_height = 1080;
    // Marks low-confidence samples: a sample whose confidence code is 1 gets the depth 32001
    // (the SDK's "no depth" value). Off by default.
    bool markLowConfidence = false;

    // Raised on the main thread with every produced frame (always present).
    Engine::Event<void(const std::optional<PointFrame>&)> PointCloudDataRefresh;
    // Frames skipped between two processed frames; one value for all instances.
    static inline std::int32_t FrameInterval = 0;

    static void DeclareFields(Engine::FieldList<OrbelPointDataController>& f) {
        f.Field("Depth_width", &OrbelPointDataController::Depth_width)
            .Field("Depth_Height", &OrbelPointDataController::Depth_Height)
            .Field("Mask_width", &OrbelPointDataController::Mask_width)
            .Field("Mask_height", &OrbelPointDataController::Mask_height)
            .Field("markLowConfidence", &OrbelPointDataController::markLowConfidence);
    }

    // Processes the current frame as the routine does (counting FrameInterval).
    void ProcessFrame();

protected:
    void OnEnable() override { active_ = true; }
    void OnDisable() override { active_ = false; }
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Routine Poll();
    void StopPolling();

    std::int32_t frameCounter_ = 0;
    bool active_ = false;
    bool paused_ = false;
    bool resumePending_ = false;
    float resumeTime_ = 0;
    float resumeDelay_ = 2;
    Engine::Coroutine pollRoutine_;
};
