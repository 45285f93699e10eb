/*
 * Checks that a layer reaches a whole subtree and nothing outside it, and that an out-of-range
 * layer is refused.
 */
#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

class LayersTest : public Testing::PlayerTest {};

TEST_F(LayersTest, TheWholeTreeTakesTheLayerInactivePartsIncluded) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", &child->transform());
    // Grandchild sits below an inactive object, so a walk that skipped inactive branches would
    // leave it at 0.
    child->SetActive(false);
    GameObject* other = GameObject::Create("Other");
    SetLayerRecursively(*root, 8);
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(child->layer(), 8);
    EXPECT_EQ(grandchild->layer(), 8);
    EXPECT_EQ(other->layer(), 0);
    // 32 is the first value above the range; the 8 must survive.
    SetLayerRecursively(*root, 32);
    EXPECT_EQ(grandchild->layer(), 8);
    EXPECT_NE(console.Text().find("layer 32 is outside 0..31"), std::string::npos) << console.Text();
}

}  // namespace
}  // namespace Engine
