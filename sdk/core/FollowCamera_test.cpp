/*
 * Takes one follower through three phases on a booted player: no target yet, a live target, and a
 * target destroyed after being set. Poses are set by hand and then checked after a single step,
 * because the follower copies only during an update.
 */
#include "sdk/core/FollowCamera.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"

namespace Vantrix::V0 {
namespace {

TEST(FollowCamera, FollowsTheTargetCameraEachFrameAndIdlesWithout) {
    Engine::Player player;
    ASSERT_TRUE(player.Boot());
    auto* cameraObject = Engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    auto* follower = Engine::GameObject::Create("Follower");
    auto* follow = follower->AddComponent<FollowCamera>();
    // A start away from the origin shows that an idle update writes nothing, not even a zero pose.
    follower->transform().position({9, 9, 9});
    player.Step();
    EXPECT_EQ(follower->transform().position(), Engine::Vector3(9, 9, 9)) << "no target: nothing";

    follow->SetTargetCamera(camera);
    cameraObject->transform().position({1, 2, 3});
    cameraObject->transform().rotation(Engine::Quaternion::Euler(0, 90, 0));
    player.Step();
    EXPECT_EQ(follower->transform().position(), Engine::Vector3(1, 2, 3));
    EXPECT_TRUE(follower->transform().rotation() == Engine::Quaternion::Euler(0, 90, 0));

    Engine::Object::DestroyImmediate(cameraObject);
    // Differs from the camera's last position (1, 2, 3), so a follower still copying the old pose
    // would show.
    follower->transform().position({0, 0, 0});
    player.Step();
    EXPECT_EQ(follower->transform().position(), Engine::Vector3(0, 0, 0)) << "a destroyed camera is absent";
    player.Quit();
}

}  // namespace
}  // namespace Vantrix::V0
