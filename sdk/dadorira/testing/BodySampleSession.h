#pragma once

#include "platform/dadorira/ARSession.h"

namespace Vantrix::ThirdParty::DaDoriraConnector::Testing {

// The body samples' template for tests (Resources/Prefabs/SampleBody.json): a visualizer alone.
inline constexpr const char* kSampleBodyTemplate =
    R"({"name": "SampleBody", "components": [{"type": "Common::BodySkeletonVisualizer"}]})";

// A running body-tracking session with masks on the test phone, as the sample scenes configure it.
inline void StartBodySampleSession() {
    using Platform::DaDorira::ARSession;
    ARSession::CreateSession();
    Platform::DaDorira::ARConfigBase config;
    config.trackingType = Platform::DaDorira::ARTrackingType::Body;
    config.bodyMask = true;
    ARSession::ConfigureSession(config);
    ARSession::ResumeSession();
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector::Testing
