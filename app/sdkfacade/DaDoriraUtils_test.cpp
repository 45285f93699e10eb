/*
 * Checks that switching the body visualiser on passes the AR camera to the generator and keeps the
 * skeleton, and that switching it off clears the skeleton and deactivates the object.
 */
#include "app/sdkfacade/DaDoriraUtils.h"

#include <gtest/gtest.h>

#include "engine/scene/testing/SceneTestKit.h"
#include "sdk/dadorira/BodyGenerator.h"

namespace KvApp::SDK {
namespace {

class DaDoriraUtilsTest : public Engine::Testing::PlayerTest {};

TEST_F(DaDoriraUtilsTest, TheBodySwitchHandsTheCameraOnAndClearsWhenSwitchedOff) {
    using Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator;
    auto* bodies = Engine::GameObject::Create("BodyGenerator");
    auto* generator = bodies->AddComponent<BodyGenerator>();
    auto* camera = Engine::GameObject::Create("AR Camera")->AddComponent<Engine::Camera>();
    auto* utils = Engine::GameObject::Create("DaDorira")->AddComponent<DaDoriraUtils>();
    // Both references are set by hand: the test does not call Init, and Init would not look up the
    // camera anyway.
    utils->m_bodyGenerator = generator;
    utils->ARCamera = camera;

    utils->SetBodyEnable(true);
    EXPECT_EQ(generator->ARCamera(), camera);
    EXPECT_TRUE(bodies->activeSelf());
    // The clearing is observed through the generator's console message, so this check has to come
    // before the switch-off that writes it.
    EXPECT_FALSE(console.Contains("clear body skeleton")) << "switched on: kept";
    utils->SetBodyEnable(false);
    EXPECT_TRUE(console.Contains("clear body skeleton"));
    EXPECT_FALSE(bodies->activeSelf());
}

}  // namespace
}  // namespace KvApp::SDK
