#include "app/sdkfacade/MarkResult.h"

#include <gtest/gtest.h>

#include "app/sdkfacade/VantrixUtils.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace KvApp::SDK {
namespace {

TEST(MarkResultTest, TheFirstHighestPositiveScoreWinsAndTheLastClassIsNoMark) {
    struct Case {
        std::vector<float> levels;
        ChannelIds mark;
        float score;
    };
    // In turn: a clear winner, the last class winning, all zero, all negative, and a tie. In the
    // negative row index 0 stays chosen, so the score is -0.5 although -0.1 is higher.
    const Case cases[] = {
        {{0.1f, 0.7f, 0.2f}, ChannelIds::Triangle, 0.7f},
        {{0.2f, 0.3f, 0.9f}, ChannelIds::None, 0.9f},
        {{0.0f, 0.0f, 0.0f}, ChannelIds::Circle, 0.0f},
        {{-0.5f, -0.1f, -0.2f}, ChannelIds::Circle, -0.5f},
        {{0.4f, 0.4f, 0.1f}, ChannelIds::Circle, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.levels));
        const MarkResult r = MarkResult::FromLevels(std::make_shared<const std::vector<float>>(c.levels));
        EXPECT_EQ(r.mark, c.mark);
        EXPECT_FLOAT_EQ(r.score, c.score);
        // Stops the case here on null, because the next line dereferences the pointer.
        ASSERT_TRUE(r.levels);
        EXPECT_EQ(*r.levels, c.levels);
    }
    EXPECT_EQ(MarkResult::FromLevels(std::make_shared<const std::vector<float>>()).levels, nullptr)
        << "no scores: the default result";
}

class MarkRecognitionTest : public Engine::Testing::PlayerTest {};

// A circle scored above 0.5 tells the circle listeners; no recogniser or no scores give the
// default result with a logged reason.
TEST_F(MarkRecognitionTest, ACircleAboveHalfTellsTheCircleListeners) {
    auto* utils = Engine::GameObject::Create("SDK")->AddComponent<VantrixUtils>();
    // No recogniser has been set yet, so this takes the default result and logs why.
    EXPECT_EQ(utils->GetMarkIndex(nullptr).score, 0.0f);
    EXPECT_TRUE(console.Contains("m_MarkRecogManager is NULL"));

    std::vector<float> heard;
    // This listener stores the negated score, so a call to it would show up in heard as a negative
    // number, such as -0.8 for the third list.
    utils->AddDrawListener(ChannelIds::Triangle, [&](float s) { heard.push_back(-s); });
    // Kept as a named handler because the same one must be passed again to remove it.
    MarkCallback::Handler listener([&](float s) { heard.push_back(s); });
    utils->AddDrawListener(ChannelIds::Circle, listener);
    std::shared_ptr<const std::vector<float>> next;
    // Captures next by reference: each later assignment to next changes what the recogniser
    // returns.
    utils->markRecogManager = [&](const std::shared_ptr<Engine::Texture2D>&) { return next; };
    for (const auto& levels : {std::vector<float>{0.9f, 0.1f, 0.0f}, {0.5f, 0.1f, 0.0f}, {0.1f, 0.8f, 0.0f}}) {
        next = std::make_shared<const std::vector<float>>(levels);
        utils->GetMarkIndex(nullptr);
    }
    // The list topped by exactly 0.5 is a circle too but stays silent, so the threshold is strict.
    EXPECT_EQ(heard, std::vector<float>{0.9f}) << "only a circle above 0.5, and only circle listeners";
    utils->RemoveDrawListener(ChannelIds::Circle, listener);
    // Circle wins again with 0.9, but its last listener was just removed, which is logged as an
    // error.
    next = std::make_shared<const std::vector<float>>(std::vector<float>{0.9f, 0.0f});
    utils->GetMarkIndex(nullptr);
    EXPECT_TRUE(console.ContainsError("Circle_CallBack is NULL"));
    for (const auto& none : {std::shared_ptr<const std::vector<float>>(), std::make_shared<const std::vector<float>>()}) {
        next = none;
        const MarkResult r = utils->GetMarkIndex(nullptr);
        EXPECT_EQ(r.levels, nullptr);
    }
    EXPECT_EQ(console.Count(" mark result is NULL"), 2u) << "no scores and an empty score list";
}

}  // namespace
}  // namespace KvApp::SDK
