/*
 * Runs the coordinate manager's conversions against the simulated framework, with the ToF manager
 * supplying the calibration and a depth picture. The fixture brings both managers up in a fixed
 * order and keeps the calibration and the depth values for the tests. Picture answers are compared
 * with point answers, units and axis directions are checked, and framework calls are counted to
 * show that a request was turned away before it got there. Hand-built wire records go in directly
 * to provoke refusals.
 */
#include "sdk/coordinate/VantrixCoordinateManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/quillbex/ApiException.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Coordinate {
namespace {

// The coordinate manager beside the ToF manager on the simulated phone, with the phone model's
// calibration (depth 320 x 240, colour at its reference 1280 x 720) and one ToF frame.
class CoordinateManagerTest : public Testing::StreamPhone {
protected:
    // The order matters: the calibration is read and handed over before the ToF stream starts, and
    // the depth picture is taken only after a frame has been pumped. A fatal assertion here keeps
    // the test body from running on half-built state.
    void SetUp() override {
        StreamPhone::SetUp();
        Tof::VantrixTofManager::ClearStreamEvents();
        MakeCore();
        tof = Add<Tof::VantrixTofManager>();
        coordinate = Add<VantrixCoordinateManager>();
        player.Step();
        player.Step();  // the coordinate stream starts one frame after the first run
        ASSERT_TRUE(coordinate->IsStreamActive());
        calibration = tof->Stream()->GetProperty<Tof::CalibrationSettingsProperty>();
        coordinate->SettingsProperty(calibration);
        tof->StartStream(false);
        // Waits at most 20 frames, so a stream that never starts fails at the next assertion
        // instead of hanging the run.
        for (int i = 0; i < 20 && !tof->IsStreamActive(); ++i) player.Step();
        ASSERT_TRUE(tof->IsStreamActive());
        Pump("vantrix_tof_camera2_stream");
        ASSERT_TRUE(tof->DepthData());
        depth = tof->DepthData()->Data();
        ASSERT_EQ(depth.size(), 320u * 240);
    }
    // The ToF stream events are static and outlive the manager, so they are cleared here as well
    // as in SetUp; otherwise one test's listeners could reach the next.
    void TearDown() override {
        Tof::VantrixTofManager::ClearStreamEvents();
        StreamPhone::TearDown();
    }

    Tof::VantrixTofManager* tof = nullptr;
    VantrixCoordinateManager* coordinate = nullptr;
    std::shared_ptr<Tof::CalibrationSettingsProperty> calibration;
    std::vector<std::int16_t> depth;
};

// Compares every 97th pixel, at most 792 of the 76,800. As 97 does not divide the width of 320,
// the samples move across the columns: index 388 is column 68 of row 1.
TEST_F(CoordinateManagerTest, PictureFormsAgreeWithPointFormsAndReuseTheirArrays) {
    auto request = std::make_shared<DepthToColorProperty>();
    request->depthFrame = depth;
    auto answer = coordinate->GetProperty(request);
    ASSERT_TRUE(answer);
    // Holding this pointer keeps the first array alive, so the identity check further down cannot
    // be met by a new array at a recycled address.
    const auto points = answer->colorPoints;
    ASSERT_EQ(points->size(), depth.size());
    std::size_t mapped = 0;
    for (std::size_t i = 0; i < depth.size(); i += 97) {
        if (depth[i] <= 0) continue;
        auto point = std::make_shared<DepthPointToColorPointProperty>();
        point->depth = depth[i];
        point->depthPoint.x = static_cast<std::int32_t>(i % 320);
        point->depthPoint.y = static_cast<std::int32_t>(i / 320);
        coordinate->GetProperty(point);
        EXPECT_EQ(point->colorPoint.x, (*points)[i].x) << i;
        EXPECT_EQ(point->colorPoint.y, (*points)[i].y) << i;
        // Adds 1 for a point with a non-negative x; a negative x counts as not mapped.
        mapped += (*points)[i].x >= 0;
    }
    // Guards against an empty comparison: without it the loop would also pass if nearly all pixels
    // were skipped or unmapped.
    EXPECT_GT(mapped, 300u);
    auto again = std::make_shared<DepthToColorProperty>();
    again->depthFrame = depth;
    EXPECT_EQ(coordinate->GetProperty(again)->colorPoints.get(), points.get()) << "the manager's array, reused";

    auto toDepth = std::make_shared<ColorToDepthProperty>();
    toDepth->depthFrame = depth;
    ASSERT_TRUE(coordinate->GetProperty(toDepth));
    // This result has one entry per colour pixel, 921,600 in all, although the request carries
    // only the smaller depth picture.
    ASSERT_EQ(toDepth->depthPoints->size(), 1280u * 720);
    std::size_t none = 0;
    for (const auto& p : *toDepth->depthPoints) none += p.x == -1;
    EXPECT_GT(none, 0u) << "the edges of the colour picture see no depth pixel";
    EXPECT_LT(none, toDepth->depthPoints->size() / 2);

    auto toCamera = std::make_shared<DepthToCameraProperty>();
    toCamera->depthFrame = depth;
    ASSERT_TRUE(coordinate->GetProperty(toCamera));
    // Row 120, column 160, index 38,560: the middle of the depth picture, where the sideways
    // offset should be close to zero.
    const std::size_t centre = 120 * 320 + 160;
    if (depth[centre] > 0) {
        EXPECT_NEAR((*toCamera->cameraPoints)[centre].z, depth[centre] / 1000.0f, 1e-4f) << "metres";
        EXPECT_NEAR((*toCamera->cameraPoints)[centre].x, 0.0f, 0.01f);
    }
}

TEST_F(CoordinateManagerTest, AWrongLengthReachesNoFrameworkCall) {
    // One value short, 76,799 instead of 76,800. The calls are compared with a count taken just
    // before, because the fixture has already read properties.
    auto request = std::make_shared<DepthToColorProperty>();
    request->depthFrame.assign(depth.size() - 1, 1000);
    const auto calls = standIn->Calls("quillbex_stream_get_property");
    EXPECT_FALSE(coordinate->GetProperty(request));
    EXPECT_EQ(standIn->Calls("quillbex_stream_get_property"), calls);
}

// Converting in place would show at the second call: a y of 0.2 metres would become -200
// millimetres, and then 200,000 when converted again.
TEST_F(CoordinateManagerTest, TheCallersCameraPointStaysAsGiven) {
    auto request = std::make_shared<CameraPointToColorPointProperty>();
    request->cameraPoint.x = 0.1f;
    request->cameraPoint.y = 0.2f;
    request->cameraPoint.z = 0.5f;
    coordinate->GetProperty(request);
    const ColorPointProperty first = request->colorPoint;
    EXPECT_FLOAT_EQ(request->cameraPoint.x, 0.1f) << "converted on a copy";
    EXPECT_FLOAT_EQ(request->cameraPoint.y, 0.2f);
    coordinate->GetProperty(request);
    EXPECT_EQ(request->colorPoint.x, first.x) << "a second call converts the same point";
    EXPECT_EQ(request->colorPoint.y, first.y);
    // Up in the engine's axes is up in the colour picture: above its centre row.
    EXPECT_LT(first.y, 360);

    // Row 20 is 100 rows above the middle. Picture rows grow downwards, so a positive y proves the
    // axis was flipped, and a depth of 1000 must come back as 1 metre.
    auto back = std::make_shared<DepthPointToCameraPointProperty>();
    back->depth = 1000;
    back->depthPoint.x = 160;
    back->depthPoint.y = 20;  // above the centre
    coordinate->GetProperty(back);
    EXPECT_FLOAT_EQ(back->cameraPoint.z, 1.0f);
    EXPECT_GT(back->cameraPoint.y, 0.2f) << "y up, metres";
}

// The stand-in checks the addresses and sizes of a picture request before it touches memory.
TEST_F(CoordinateManagerTest, BadAddressesAndSizesAreRefused) {
    std::vector<std::int16_t> frame(depth);
    std::vector<ColorPointProperty> out(depth.size());
    // Builds a fresh valid record for each call, so one case's damage never carries into the next.
    // The record holds bare addresses, so both vectors must outlive the requests.
    const auto good = [&] {
        auto r = std::make_shared<DepthToColorPropertyInternal>();
        r->depthFrame = reinterpret_cast<std::uintptr_t>(frame.data());
        r->colorPoints = reinterpret_cast<std::uintptr_t>(out.data());
        r->depthWidth = 320;
        r->depthHeight = 240;
        r->colorWidth = 1280;
        r->colorHeight = 720;
        return r;
    };
    // The unspoiled record must pass first, or the refusals below would prove nothing. Its wire
    // type selects the generic property read, which skips the length check of the picture
    // overload.
    EXPECT_NO_THROW(coordinate->GetProperty(good()));
    struct Case {
        const char* name;
        void (*spoil)(DepthToColorPropertyInternal&);
    };
    // Each case changes one field. The wrapping block starts 2 bytes below 2^47 and needs 153,600
    // bytes, so its start is in range and still evenly aligned while its end is not.
    const Case cases[] = {
        {"null depth frame", [](DepthToColorPropertyInternal& r) { r.depthFrame = 0; }},
        {"null result", [](DepthToColorPropertyInternal& r) { r.colorPoints = 0; }},
        {"misaligned result", [](DepthToColorPropertyInternal& r) { r.colorPoints += 1; }},
        {"beyond the address space", [](DepthToColorPropertyInternal& r) { r.colorPoints = ~std::uint64_t{0} - 64; }},
        {"a block that wraps", [](DepthToColorPropertyInternal& r) { r.depthFrame = (std::uint64_t{1} << 47) - 2; }},
        {"another depth size", [](DepthToColorPropertyInternal& r) { r.depthWidth = 100000; }},
        {"another colour size", [](DepthToColorPropertyInternal& r) { r.colorHeight = 4000000; }},
        {"overlapping blocks", [](DepthToColorPropertyInternal& r) { r.colorPoints = r.depthFrame; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = good();
        c.spoil(*r);
        EXPECT_THROW(coordinate->GetProperty(r), Quillbex::ApiException);
    }
}

// The same request is sent twice, so only the pause can explain the different answers. No frame is
// stepped after the resume: the stream must be active again as soon as the call returns.
TEST_F(CoordinateManagerTest, PausedNothingReachesTheFrameworkAndTheResumeHandsTheCalibrationOver) {
    coordinate->PauseStream();
    auto request = std::make_shared<DepthToColorProperty>();
    request->depthFrame = depth;
    EXPECT_FALSE(coordinate->GetProperty(request));
    EXPECT_FALSE(standIn->IsOpen("vantrix_coordinate_stream"));
    coordinate->UnpauseStream();
    ASSERT_TRUE(coordinate->IsStreamActive());
    EXPECT_TRUE(coordinate->GetProperty(request)) << "the new stream received the calibration again";
}

}  // namespace
}  // namespace Vantrix::V0::Coordinate
