#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARSession.h"
#include "platform/device/DeviceTestScenes.h"
#include "sdk/dadorira/DaDoriraComponents.h"
#include "sdk/dadorira/DaDoriraFrameQueries.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace Vantrix::ThirdParty::DaDoriraConnector::Testing {

// A headless player on the planes scenario (a living room the phone looks over) with the
// session handler running the platform's session, the engine's touches, the package's plane
// and logo templates and materials copied into the test's assets.
class PlaneWorldTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Engine::RegisterRenderComponents();
        Engine::RegisterPhysicsComponents();
        RegisterDaDoriraComponents();
        Engine::Input::Install(player);
        Engine::Input::Reset();
        for (const char* file : {"Resources/Prefabs/DaDoriraPlane.json", "Resources/Materials/DaDoriraPlaneGrid.json"})
            CopyAsset(file);
        kvar::device::ScenarioError error;
        auto device = kvar::device::SimulatedDevice::Load(
            kvar::device::testing::SourcePath("assets/Scenarios/dadorira_planes.json"), error);
        ASSERT_TRUE(device) << error.Message();
        phone.emplace(std::shared_ptr<const kvar::device::SimulatedDevice>(std::move(device)));
        Engine::GameObject::Create("DaDorira")->AddComponent<DaDoriraSessionHandler>();
    }
    void TearDown() override {
        Engine::Input::Reset();
        PlayerTest::TearDown();
        phone.reset();
    }
    void CopyAsset(const std::string& relative) {
        std::ifstream in(kvar::device::testing::SourcePath("assets/" + relative));
        WriteAsset(relative, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    void RunSeconds(double seconds) { player.RunFrames(static_cast<int>(seconds * 30 + 0.5)); }

    // A screen point (engine pixels, origin bottom left) whose first hit is a plane with this
    // label, inside its polygon; none when no such point is in view.
    static std::optional<Engine::Vector2> PointOn(Platform::DaDorira::ARPlaneSemanticLabel label) {
        const int w = Engine::Screen::width(), h = Engine::Screen::height();
        for (int y = h / 20; y < h; y += h / 20)
            for (int x = w / 20; x < w; x += w / 20) {
                auto hits = DaDoriraFrameQueries::HitTest(static_cast<float>(x), static_cast<float>(h - y));
                if (hits.empty() || hits[0].GetTrackable()->Kind() != Platform::DaDorira::ARTrackableKind::Plane)
                    continue;
                auto& plane = static_cast<Platform::DaDorira::ARPlane&>(*hits[0].GetTrackable());
                if (plane.GetLabel() == label && plane.IsPoseInPolygon(hits[0].GetHitPose()))
                    return Engine::Vector2(static_cast<float>(x), static_cast<float>(y));
            }
        return std::nullopt;
    }
    // A tap now (down this frame, up a little later).
    void Tap(Engine::Vector2 at) {
        const double now = Engine::Time::unscaledTimeAsDouble();
        Engine::InputEvent down;
        down.time = now;
        down.kind = Engine::InputEvent::Kind::TouchDown;
        down.position = at;
        Engine::InputEvent up = down;
        up.time = now + 0.05;
        up.kind = Engine::InputEvent::Kind::TouchUp;
        Engine::Input::Queue({down, up});
        RunSeconds(0.2);
    }

    Engine::Testing::TempDeviceRoot root;
    std::optional<DaDoriraTestPhone> phone;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector::Testing
