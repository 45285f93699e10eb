// What the records offer beyond their wire form: keys that are not plain class constants,
// conversions between the coordinate and ToF records, the core records' engine values and
// equality, the profile text trimming and the colour format switch.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "sdk/color/ColorProperties.h"
#include "sdk/coordinate/CoordinateProperties.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"
#include "sdk/wire/testing/HexBytes.h"
#include "sdk/resolvers/testing/RecordSamples.h"
#include "sdk/quillbex/QuillbexRecords.h"
#include "sdk/slam/SlamProperties.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0 {
namespace {

using Testing::MembersEqual;
using Testing::Sample;
using Testing::ToHex;

class PropertyRecordOperationsTest : public ::testing::Test {
protected:
    // Several tests here pack or unpack records, so the resolvers are set up once before the first
    // of them.
    static void SetUpTestSuite() { ResolverRegister::Initialize(); }
};

TEST_F(PropertyRecordOperationsTest, KeysOfDerivedInstanceKeyedAndIrregularRecords) {
    // The records are temporaries that are gone before the loop compares the views, so the key
    // texts must outlive the records that return them.
    const struct {
        std::string_view key;
        std::string_view expected;
    } cases[] = {
        {Tof::Camera2ConfigurationProperty().Key(), "kVantrixTofCamera2CurrentConfigurationKey"},
        {Tof::Camera2DefaultConfigurationProperty().Key(),
         "kVantrixTofCamera2DefaultConfigurationKey"},
        {Tof::Camera2ConfigurationsProperty().Key(), "kVantrixTofCamera2ConfigurationsKey"},
        {Tof::Camera2SetConfigurationIdProperty().Key(), "kVantrixTofCamera2SetConfigurationIdKey"},
        {Tof::SharedStreamsProperty().Key(), "kVantrixTofCamera2SharedStreamsKey"},
        {Color::SharedStreamsProperty().Key(), "kVantrixColorSharedStreamsKey"},
        {DirectoryListProperty().Key(), "kVantrixDirectoryListKey"},
        {Quillbex::InitialPoseProperty().Key(), "initial_pose_property"},
        {Quillbex::MagneticFieldCalibProperty().Key(), "magnetic_field_calib_property"},
        {Quillbex::MagnetometerRange3Property().Key(), "magnetometer_range3_property"},
        // Keys that do not read like their class names.
        {Color::WhiteBalanceModeProperty().Key(), "kVantrixColorColorWhiteBalanceModeKey"},
        {Slam::ProcessTimeProperty().Key(), "kVantrixSlamProcessingTimeKey"},
        {Tof::Camera2IntrinsicsProperty().Key(), "kVantrixTofCamera2IntrinsicParametersKey"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
    // Through the base, the default configuration still answers its own key.
    const std::unique_ptr<Tof::CameraConfigurationProperty> base =
        std::make_unique<Tof::Camera2DefaultConfigurationProperty>();
    // The object is reached through a pointer to its base, so this holds only while Key() is
    // dispatched by the object's real type.
    EXPECT_EQ(base->Key(), "kVantrixTofCamera2DefaultConfigurationKey");
    // Both derived configurations carry the base's twelve entries.
    const Serializer& serializer = Serializer::Instance();
    // Equal bytes show both that the derived record adds no entry and that it starts with the same
    // values as its base.
    EXPECT_EQ(ToHex(serializer.Pack(Tof::Camera2DefaultConfigurationProperty())),
              ToHex(serializer.Pack(Tof::CameraConfigurationProperty())));
}

TEST_F(PropertyRecordOperationsTest, CoordinateCalibrationConvertsToAndFromTheToFRecord) {
    Tof::CalibrationSettingsProperty tof = Sample<Tof::CalibrationSettingsProperty>(3);
    // The sample must start out calibrated, otherwise the check that the flag gets lost would pass
    // without proving anything.
    ASSERT_TRUE(tof.isCalibrated);
    const Coordinate::SettingsProperty settings(tof);
    // Written without a cast on purpose of the check: it compiles only while the conversion back
    // is implicit.
    const Tof::CalibrationSettingsProperty back = settings;
    EXPECT_FALSE(back.isCalibrated) << "the coordinate record carries no calibration flag";
    // Cleared to match the one field that does not survive, so that the comparison below covers
    // the remaining members.
    tof.isCalibrated = false;
    EXPECT_TRUE(MembersEqual(back, tof)) << "every other field copied both ways";
    EXPECT_EQ(settings.ToString(), tof.ToString());
    EXPECT_EQ(settings.colorWidth, tof.colorWidth);
    EXPECT_EQ(settings.R.i, tof.R.i);
    EXPECT_EQ(settings.T.z, tof.T.z);

    const Tof::Matrix m = Sample<Tof::Matrix>(1);
    const Coordinate::Matrix coordinate(m);
    EXPECT_TRUE(MembersEqual(static_cast<Tof::Matrix>(coordinate), m));
    // The expected order is spelled out from a to i by hand, so the three conversions below are
    // not merely compared with one another.
    const std::array<float, 9> elements = {m.a, m.b, m.c, m.d, m.e, m.f, m.g, m.h, m.i};
    EXPECT_EQ(Coordinate::Matrix::MatrixToFloatArray(coordinate), elements);
    EXPECT_EQ(Coordinate::Matrix::MatrixToFloatArray(m), elements);
    EXPECT_EQ(Tof::Matrix::MatrixToFloatArray(m), elements);
}

TEST_F(PropertyRecordOperationsTest, TrimmedDeviceAttributesAreTheProfileObject) {
    // Brackets and white space go from the two ends alone: "[[{}]]" loses both pairs, while the
    // inner [1, 2] stays. A null text gives the same empty result as an empty list.
    const struct {
        std::optional<std::string> stored;
        const char* trimmed;
    } cases[] = {
        {"[\n{\"model\":\"X1\"}\n]", "{\"model\":\"X1\"}"},
        {" \r\n[ {\"a\": [1, 2]} ]\r\n ", "{\"a\": [1, 2]}"},
        {"[[{}]]", "{}"},
        {"{}", "{}"},
        {"[]", ""},
        {"[ ]", ""},
        {"", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(null)"));
        DeviceCapabilityProperty capability;
        capability.deviceAttributesString = c.stored;
        EXPECT_EQ(capability.TrimmedDeviceAttributesString(), c.trimmed);
        // The getter's result is worked out before the setter runs, so this writes the trimmed
        // text back. The setter wraps it again: "{}" is stored as "[\n{}\n]", and a null text
        // becomes "[\n\n]", which trims to nothing once more.
        capability.TrimmedDeviceAttributesString(capability.TrimmedDeviceAttributesString());
        EXPECT_EQ(capability.deviceAttributesString, "[\n" + std::string(c.trimmed) + "\n]");
        EXPECT_EQ(capability.TrimmedDeviceAttributesString(), c.trimmed) << "stable";
    }
}

TEST_F(PropertyRecordOperationsTest, CameraPoseEngineValuesAndEquality) {
    CameraPoseProperty pose;
    EXPECT_EQ(pose.Rotation(), Engine::Quaternion::identity());
    // Keeps the reference itself, not the coordinates, so that the later comparison tells writing
    // into the existing object from replacing it.
    const auto position = pose.position;
    pose.Position(Engine::Vector3(1.0f, 2.0f, 3.0f));
    pose.Rotation(Engine::Quaternion(0.0f, 0.6f, 0.0f, 0.8f));
    EXPECT_EQ(pose.position, position) << "written in place";
    EXPECT_EQ(pose.position->z, 3.0f);
    EXPECT_EQ(pose.rotation->GetQuaternion().y, 0.6f);
    EXPECT_EQ(pose.Position().x, 1.0f);

    CameraPoseProperty same = pose;
    // Both parts are replaced by new objects, so that Equals has to compare components, and so
    // that the later write to w cannot reach pose.
    same.position = std::make_shared<VantrixVector3>(1.0f, 2.0f, 3.0f);
    same.rotation = std::make_shared<VantrixQuaternion>(0.0f, 0.6f, 0.0f, 0.8f);
    EXPECT_TRUE(pose.Equals(&same));
    EXPECT_FALSE(pose.Equals(nullptr));
    // Differs from 0.8f by about one part in ten million, which a comparison with a tolerance
    // would let pass.
    same.rotation->w = 0.8000001f;
    EXPECT_FALSE(pose.Equals(&same)) << "exact equality of every component";
    EXPECT_FALSE(VantrixVector3().Equals(nullptr));

    // A decoded pose whose reply lacked "position" has none; reading and writing still work.
    const auto decoded = Serializer::Instance().Unpack<CameraPoseProperty>(Testing::HexBytes("80"));
    ASSERT_EQ(decoded->position, nullptr);
    EXPECT_EQ(decoded->Position(), Engine::Vector3::zero());
    // There is no object to write into here, so the setter has to create one; the next line would
    // otherwise dereference null.
    decoded->Position(Engine::Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(decoded->position->y, 5.0f);
}

TEST_F(PropertyRecordOperationsTest, FormatConvertSwitchesBetweenYuvAndBgra) {
    using Color::ColorFormat;
    for (ColorFormat format :
         {ColorFormat::YUV420, ColorFormat::BGRA, ColorFormat::BGR, ColorFormat::RGB}) {
        Color::FormatConvertProperty convert;
        convert.format = format;
        // YUV420 is the one format of the four that counts as switched off.
        EXPECT_EQ(convert.isEnabled(), format != ColorFormat::YUV420) << ToString(format);
    }
    Color::FormatConvertProperty convert;
    convert.format = ColorFormat::RGB;
    // The record already counts as enabled with RGB, yet switching it on still sets BGRA, so an
    // earlier choice of RGB is not kept.
    convert.isEnabled(true);
    EXPECT_EQ(convert.format, ColorFormat::BGRA);
    convert.isEnabled(false);
    EXPECT_EQ(convert.format, ColorFormat::YUV420);
}

TEST_F(PropertyRecordOperationsTest, GenericValuesStartAtZeroWithDistinctRows) {
    Quillbex::Matrix<float> m;
    // One element is set so that rows sharing the same storage would show the 5 three times in the
    // text below.
    m.Element()[0][1] = 5.0f;
    EXPECT_EQ(m.ToString(), "Matrix([0, 5, 0], [0, 0, 0], [0, 0, 0])");
    // A new generic quaternion is zero in its four components, unlike the pose above, whose
    // rotation starts as the identity.
    EXPECT_EQ(Quillbex::Quaternion<float>().ToString(), "Quaternion(0, 0, 0, 0)");
}

}  // namespace
}  // namespace Vantrix::V0
