#include "app/sdkfacade/VantrixUtils.h"

#include <gtest/gtest.h>

#include "app/sdkfacade/testing/FacadeRig.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "sdk/handmodel/HandModel.h"
#include "sdk/handmodel/RealHandModel.h"

namespace KvApp::SDK {
namespace {

using Vantrix::V0::Hand::HandModel;
using Vantrix::V0::Hand::RealHandModel;

class VantrixUtilsHandsTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rig = Testing::FacadeRig::Build();
        rig.depth->Init(rig.objects);
    }
    template <class T>
    T* Hand(const char* name, bool active) {
        auto* object = Engine::GameObject::Create(name);
        object->SetActive(active);
        return object->AddComponent<T>();
    }
    Testing::FacadeRig rig;
};

// The camera objects carry no hand lists: the facade's switches find the scene's skeletons and
// rigged hands by type, the hidden ones too, and keep each kind apart.
TEST_F(VantrixUtilsHandsTest, EmptyHandListsAreFilledWithTheScenesHandsOfTheirType) {
    HandModel* left = Hand<HandModel>("Skeleton Left", false);
    HandModel* right = Hand<HandModel>("Skeleton Right", true);
    RealHandModel* rigged = Hand<RealHandModel>("Rigged Hands", false);

    rig.sdk->SetHandSkeletonEnable(true);
    EXPECT_TRUE(left->gameObject().activeSelf());
    EXPECT_TRUE(right->gameObject().activeSelf());
    EXPECT_FALSE(rigged->gameObject().activeSelf()) << "a rigged hand is no skeleton";
    EXPECT_EQ(rig.objects->handSkeleton.size(), 2u);
    EXPECT_TRUE(rig.objects->handModel.empty());

    rig.sdk->SetHandModelEnable(true);
    EXPECT_TRUE(rigged->gameObject().activeSelf());
    rig.sdk->SetHandSkeletonEnable(false);
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_FALSE(right->gameObject().activeSelf());
    EXPECT_TRUE(rigged->gameObject().activeSelf());
    EXPECT_TRUE(console.Contains("SetHandSkeleton _isEnable: False"));
    EXPECT_FALSE(console.ContainsError("scene not has"));

    // The camera objects' close hides what the lookup found.
    rig.objects->CloseStream();
    EXPECT_FALSE(rigged->gameObject().activeSelf());
}

// Without hands of a type the switch says so and changes nothing; hands of a later scene are
// found once the list's entries are gone.
TEST_F(VantrixUtilsHandsTest, MissingHandsAreLoggedAndALaterSceneIsLookedUpAgain) {
    rig.sdk->SetHandSkeletonEnable(true);
    rig.sdk->SetHandModelEnable(true);
    EXPECT_TRUE(console.ContainsError("scene not has real hand skeleton")) << console.Text();
    EXPECT_TRUE(console.ContainsError("scene not has real hand model")) << console.Text();

    HandModel* first = Hand<HandModel>("Skeleton", false);
    rig.sdk->SetHandSkeletonEnable(true);
    EXPECT_TRUE(first->gameObject().activeSelf());
    Engine::Object::Destroy(&first->gameObject());
    player.Step();
    HandModel* second = Hand<HandModel>("Skeleton Again", false);
    rig.sdk->SetHandSkeletonEnable(true);
    EXPECT_TRUE(second->gameObject().activeSelf()) << "the gone skeleton's entry does not hide the new one";
}

}  // namespace
}  // namespace KvApp::SDK
