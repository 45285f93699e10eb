// The text forms of the property records, and their independence from the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <string>

#include "sdk/color/ColorProperties.h"
#include "sdk/coordinate/CoordinateProperties.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/quillbex/QuillbexRecords.h"
#include "sdk/quillbex/RecordText.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0 {
namespace {

namespace Q = Quillbex;

// The text is a function, not a string, so the record is built and printed when a test runs the
// case. The table is shared by both tests that walk it, and the locale test needs the numbers
// formatted again while its own locale is in force; stored strings would prove nothing there.
struct TextCase {
    const char* expected;
    std::function<std::string()> text;
};

// Captures the edit by value, so the returned function still owns it after TextOf has returned.
// Every call starts from a new R, which means members the edit leaves alone show their default
// values and no call sees the changes of an earlier one. R is named by the caller and E deduced,
// which lets the cases pass lambdas taking auto&.
template <class R, class E>
std::function<std::string()> TextOf(E edit) {
    return [edit] {
        R record;
        edit(record);
        return record.ToString();
    };
}
// For cases that pin the defaults themselves, such as num=-1 in a new FrameBufferingProperty.
template <class R>
std::function<std::string()> TextOfNew() {
    return [] { return R().ToString(); };
}

// Gives nearly every printed number a distinct value, so swapped members would show. The expected
// text has five lines: c, d, R, T and the colour size, with a comma ending all but the last.
Tof::CalibrationSettingsProperty SampleCalibration() {
    Tof::CalibrationSettingsProperty p;
    p.c.fx = 1000.0f;
    p.c.fy = 1000.0f;
    p.c.cx = 640.0f;
    p.c.cy = 360.0f;
    p.d.fx = 200.0f;
    p.d.fy = 200.0f;
    p.d.cx = 120.0f;
    p.d.cy = 90.0f;
    // a, e and i are the first, fifth and ninth numbers of the R line, giving 1,0,0,0,1,0,0,0,1.
    p.R.a = p.R.e = p.R.i = 1.0f;
    p.T.x = 10.0f;
    p.colorWidth = 1280;
    p.colorHeight = 720;
    // The depth size and isCalibrated are set but have no place in the expected text, which ends
    // with 1280,720. Were they printed by mistake, the comparison would fail.
    p.depthWidth = 240;
    p.depthHeight = 180;
    p.isCalibrated = true;
    return p;
}

// Built on the first call and kept for the rest of the process. Building it only stores functions,
// so it does not matter which locale is in force at that moment.
const std::vector<TextCase>& Cases() {
    static const std::vector<TextCase> cases = {
        {"image_property(640x480, StrideBytes=1280, PixelFormat=nv21)",
         TextOf<Q::ImageProperty>([](auto& p) {
             p.Width = 640;
             p.Height = 480;
             p.StrideBytes = 1280;
             p.PixelFormat = "nv21";
         })},
        {"color_space_property(encoding=7, quantization=Undefined)",
         TextOf<Q::ColorSpaceProperty>(
             [](auto& p) { p.Encoding = static_cast<Q::YCbCrEncoding>(7); })},
        {"lens_property(horizontal=64.5, vertical=50)", TextOf<Q::LensProperty>([](auto& p) {
             p.HorizontalFov = 64.5f;
             p.VerticalFov = 50.0f;
         })},
        {"preset_property(1099511627776)",
         TextOf<Q::PresetProperty>([](auto& p) { p.Id = std::int64_t{1} << 40; })},
        {"preset_list_property([1, indoor], [2, ])", TextOf<Q::PresetListProperty>([](auto& p) {
             // Inserting without first assigning a map relies on a new record already holding an
             // empty one.
             p.Presets->InsertOrAssign(1, "indoor");
             // A key without a value keeps its brackets and separator, giving [2, ]. A missing
             // map, in the next case, leaves nothing between the parentheses.
             p.Presets->InsertOrAssign(2, std::nullopt);
         })},
        {"preset_list_property()",
         TextOf<Q::PresetListProperty>([](auto& p) { p.Presets = std::nullopt; })},
        {"camera_calibration_property([3, intrinsic=cx=320, cy=240.5, fx=500, fy=500, s=0, "
         "distortion=k=[0.125, 0, 0, 0, 0, 0], p=[0, 0], extrinsic=r=[1, 0, 0], [0, 1, 0], "
         "[0, 0, 1], t=[-25, 0, 0]], [4, ])",
         TextOf<Q::CameraCalibrationProperty>([](auto& p) {
             auto parameters = std::make_shared<Q::CameraCalibrationParameters>();
             // The three parts are used straight away, so a new CameraCalibrationParameters must
             // already own them. Setting a few members is enough: the remaining zeros in the
             // expected text are defaults.
             parameters->Intrinsic->cx = 320.0f;
             parameters->Intrinsic->cy = 240.5f;
             parameters->Intrinsic->fx = parameters->Intrinsic->fy = 500.0f;
             parameters->Distortion->k1 = 0.125f;
             auto& e = *parameters->Extrinsic;
             // The diagonal alone gives the three rows [1, 0, 0], [0, 1, 0], [0, 0, 1], and t1 is
             // the first number of t.
             e.r11 = e.r22 = e.r33 = 1.0f;
             e.t1 = -25.0f;
             p.Parameters->InsertOrAssign(3, parameters);
             // A null entry prints its key and an empty value, [4, ], instead of being left out or
             // dereferenced.
             p.Parameters->InsertOrAssign(4, nullptr);
         })},
        {"intrinsic=, distortion=, extrinsic=", TextOf<Q::CameraCalibrationParameters>([](auto& p) {
             // Null parts keep their labels, with nothing after the equals sign.
             p.Intrinsic = nullptr;
             p.Distortion = nullptr;
             p.Extrinsic = nullptr;
         })},
        {"baseline_length_property(Length=50.5)",
         TextOf<Q::BaselineLengthProperty>([](auto& p) { p.Length = 50.5f; })},
        {"depth_property(scale=0.001, min=100, max=4000)", TextOf<Q::DepthProperty>([](auto& p) {
             // 0.001 has no exact float, yet the text must be the short 0.001 and not the digits
             // of the nearest binary value.
             p.Scale = 0.001f;
             p.MinRange = 100.0f;
             p.MaxRange = 4000.0f;
         })},
        {"confidence_property(0x0, StrideBytes=0, PixelFormat=)",
         TextOfNew<Q::ConfidenceProperty>()},
        {"point_cloud_property(640x480, PixelFormat=)", TextOf<Q::PointCloudProperty>([](auto& p) {
             p.Width = 640;
             p.Height = 480;
             p.PixelFormat = std::nullopt;
         })},
        {"skip_frame_property(2)", TextOf<Q::SkipFrameProperty>([](auto& p) { p.Rate = 2; })},
        {"interlace_property(Bottom)",
         TextOf<Q::InterlaceProperty>([](auto& p) { p.Field = Q::InterlaceField::Bottom; })},
        {"interlace_info_property(5)", TextOf<Q::InterlaceInfoProperty>([](auto& p) {
             // A value outside the enumeration's names prints as its number, here 5, where Bottom
             // in the case before prints by name.
             p.Order = static_cast<Q::InterlaceOrder>(5);
         })},
        {"channel_info_property([0, depth_data: depth], [2, ])",
         TextOf<Q::ChannelInfoProperty>([](auto& p) {
             auto depth = std::make_shared<Q::ChannelInfo>();
             depth->RawDataType = "depth_data";
             depth->Description = "depth";
             p.Channels->InsertOrAssign(0, depth);
             // Null channels follow the same rule as null calibration parameters: the key stays,
             // as [2, ].
             p.Channels->InsertOrAssign(2, nullptr);
         })},
        {"depth_data: ", TextOf<Q::ChannelInfo>([](auto& p) {
             p.RawDataType = "depth_data";
             // The separator stays when the description is missing, so the expected text ends in a
             // colon and a space.
             p.Description = std::nullopt;
         })},
        {"stream_key_property(vantrix_stream)",
         TextOf<Q::StreamKeyProperty>([](auto& p) { p.StreamKey = "vantrix_stream"; })},
        {"stream_type_property(depth)",
         TextOf<Q::StreamTypeProperty>([](auto& p) { p.Type = "depth"; })},
        {"stream_state_property(Running)",
         TextOf<Q::StreamStateProperty>([](auto& p) { p.State = Q::StreamState::Running; })},
        {"version_property()",
         TextOf<Q::VersionProperty>([](auto& p) { p.Version = std::nullopt; })},
        {"user_data_property(length=0)",
         TextOf<Q::UserDataProperty>([](auto& p) { p.Data = std::nullopt; })},
        {"user_data_property(length=3)", TextOf<Q::UserDataProperty>([](auto& p) {
             // The outer braces make the optional value and the inner ones the array. Only the
             // length is printed, and a missing array counts as length 0, as the case before
             // shows.
             p.Data = {{1, 2, 3}};
         })},
        {"frame_buffering_property(Default, num=-1, Default)",
         TextOfNew<Q::FrameBufferingProperty>()},
        {"current_frame_num_property(arrived=120, received=118)",
         TextOf<Q::CurrentFrameNumProperty>([](auto& p) {
             p.ArrivedNumber = 120;
             p.ReceivedNumber = 118;
         })},
        {"record_property(enabled=False, , , num=0)", TextOfNew<Q::RecordProperty>()},
        {"record_property(enabled=True, /rec, [0, raw], [1, mp4], num=4)",
         TextOf<Q::RecordProperty>([](auto& p) {
             p.Enabled = true;
             p.Path = "/rec";
             // Each format becomes its own bracketed pair between path and num. With no path and
             // no formats both places stay empty but keep their commas, hence the ", , ," in the
             // default text above.
             p.Formats->InsertOrAssign(0, "raw");
             p.Formats->InsertOrAssign(1, "mp4");
             p.BufferNum = 4;
         })},
        {"recorder_list_property(raw, mp4)", TextOf<Q::RecorderListProperty>([](auto& p) {
             p.Formats = {{"raw", "mp4"}};
         })},
        {"recorder_list_property()",
         TextOf<Q::RecorderListProperty>([](auto& p) { p.Formats = std::nullopt; })},
        {"Vector3(1, 2.5, -3)", TextOf<Q::Vector3<float>>([](auto& v) {
             v.x = 1.0f;
             v.y = 2.5f;
             v.z = -3.0f;
         })},
        {"Quaternion(0, 0, 0, 0)", TextOfNew<Q::Quaternion<float>>()},
        {"Matrix([1, 0, 0], [0, 1, 0], [0, 0, 1])", TextOf<Q::Matrix<float>>([](auto& m) {
             // Only the diagonal is written; the zeros around it come from the new matrix.
             for (int i = 0; i < 3; ++i) m.Element()[i][i] = 1.0f;
         })},
        {"Scalar(2)", TextOf<Q::Scalar<float>>([](auto& s) { s.value = 2.0f; })},
        {"acceleration_data(0, 0, 9.8)", TextOf<Q::AccelerationData>([](auto& p) { p.z = 9.8f; })},
        {"magnetic_field_data(0.5, 0, 0)",
         TextOf<Q::MagneticFieldData>([](auto& p) { p.x = 0.5f; })},
        {"rotation_data(roll=1, pitch=2, yaw=-90)", TextOf<Q::RotationData>([](auto& p) {
             p.roll = 1.0f;
             p.pitch = 2.0f;
             p.yaw = -90.0f;
         })},
        {"Scalar(2)", TextOf<Q::AccelerometerRangeProperty>([](auto& p) { p.value = 2.0f; })},
        {"Scalar(100)", TextOf<Q::SamplingFrequencyProperty>([](auto& p) { p.value = 100.0f; })},
        {"Vector3(1, 2, 3)", TextOf<Q::MagnetometerRange3Property>([](auto& p) {
             // This record prints under the name Vector3, not one of its own, just as the two
             // range and frequency records above print as Scalar.
             p.x = 1.0f;
             p.y = 2.0f;
             p.z = 3.0f;
         })},
        {"AxisMisalignment(Matrix([0, 0, 0], [0, 0, 0], [0, 0, 0]), Vector3(0, 0, 0))",
         TextOfNew<Q::AngularVelocityCalibProperty>()},
        {"AxisMisalignment(, )", TextOf<Q::AxisMisalignment>([](auto& p) {
             // Missing parts leave only the comma between them, while a new record prints a full
             // zero matrix and vector.
             p.MS = nullptr;
             p.Offset = nullptr;
         })},
        {"magnetic_north_calib_property(declination=4.5, inclination=60)",
         TextOf<Q::MagneticNorthCalibProperty>([](auto& p) {
             p.Declination = 4.5f;
             p.Inclination = 60.0f;
         })},
        {"imu_data_unit_property(accel=Gravitational, angular=DegreePerSecond, "
         "magnetic=MicroTesla, orientation=7)",
         TextOf<Q::ImuDataUnitProperty>([](auto& p) {
             p.Acceleration = Q::AccelerationUnit::Gravitational;
             p.AngularVelocity = Q::AngularVelocityUnit::DegreePerSecond;
             p.MagneticField = Q::MagneticFieldUnit::MicroTesla;
             p.Orientation = static_cast<Q::OrientationUnit>(7);
         })},
        {"pose_data(position=Vector3(0, 0, 0), orientation=Quaternion(0, 0, 0, 0))",
         TextOfNew<Q::InitialPoseProperty>()},
        {"slam_data(pose_data(position=Vector3(0, 0, 0), orientation=Quaternion(0, 0, 0, 0)), "
         "grid_map_data(cx=0, cy=0))",
         TextOfNew<Q::SlamData>()},
        {"grid_map_data(cx=1.5, cy=0)", TextOf<Q::GridMapData>([](auto& p) { p.cx = 1.5f; })},
        {"grid_map_property(height=2, width=3, distance=0.5, type=HeightMap)",
         TextOf<Q::GridMapProperty>([](auto& p) {
             // Height comes before width in this text, unlike the 640x480 form of the image
             // records. The unequal values 2 and 3 would expose a swap.
             p.Height = 2;
             p.Width = 3;
             p.Distance = 0.5f;
             p.Type = Q::GridMapType::HeightMap;
         })},
        {"slam_data_supported_property(odometory=True, gridmap=False, pointcloud=False)",
         TextOf<Q::SlamDataSupportedProperty>([](auto& p) { p.OdometorySupported = true; })},
        {"odometry_data_property(9)", TextOf<Q::OdometryDataProperty>([](auto& p) {
             p.CoordinateSystem = static_cast<Q::CoordinateSystem>(9);
         })},
        {"1000,1000,640,360,\n200,200,120,90,\n1,0,0,0,1,0,0,0,1,\n10,0,0,\n1280,720",
         [] { return SampleCalibration().ToString(); }},
        {"0.5,-1.25,0,0,\n0,0,0,0,\n0,0,0,0,0,0,0,0,0,\n0,0,0.001,\n0,0",
         TextOf<Tof::CalibrationSettingsProperty>([](auto& p) {
             // Sets the first two numbers of the c line and the last of the T line, so a sign, a
             // fraction and a small value each appear at a known position.
             p.c.fx = 0.5f;
             p.c.fy = -1.25f;
             p.T.z = 0.001f;
         })},
        {"0,0,0,0,\n0,0,0,0,\n0,0,0,0,0,0,0,0,0,\n0,0,0,\n0,0",
         TextOfNew<Coordinate::SettingsProperty>()},
        {"kVantrixColorResolutionKey : 1280x720 Back",
         TextOf<Color::ResolutionProperty>([](auto& p) {
             p.width = 1280;
             p.height = 720;
             // Facing 1 prints as Back, while 7 in the next case has no name and prints as the
             // number.
             p.lensFacing = 1;
         })},
        {"kVantrixColorResolutionKey : 0x0 7",
         TextOf<Color::ResolutionProperty>([](auto& p) { p.lensFacing = 7; })},
    };
    return cases;
}

// A locale that writes numbers the German way: decimal comma, '.' grouping every three digits.
class GermanNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    // With this facet a stream would write 1280 as 1.280 and 9.8 as 9,8, so a text form that
    // followed the global locale would differ from the expected one.
    char do_thousands_sep() const override { return '.'; }
    // The grouping is a character whose value is 3, not the digit '3'. The last group size
    // repeats, so 1234567 becomes 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class PropertyRecordTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ResolverRegister::Initialize(); }

    // Uses EXPECT, so one wrong text does not hide the ones after it; the trace names the case by
    // its expected text.
    static void ExpectEveryText() {
        for (const TextCase& c : Cases()) {
            SCOPED_TRACE(c.expected);
            EXPECT_EQ(c.text(), c.expected);
        }
    }
};

TEST_F(PropertyRecordTextTest, RecordsShowTheirTextForms) { ExpectEveryText(); }

TEST_F(PropertyRecordTextTest, TextFormsIgnoreTheProcessLocale) {
    // Only the number punctuation differs from the classic locale. The locale object takes over
    // the facet and deletes it with its last reference, so the bare new needs no matching delete.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
    // A null argument asks for the current setting without changing it. The result is copied
    // because a later setlocale call may overwrite the string it points to.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // The C library's numbers too, where the machine has the locale.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ExpectEveryText();
    // Both settings belong to the whole process, so leaving them changed would carry German
    // numbers into tests that run later.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
    if (!german) GTEST_LOG_(INFO) << "no de_DE.UTF-8 here: checked the C++ locale only";
}

TEST_F(PropertyRecordTextTest, NumbersReadBackToTheSameFloat) {
    namespace T = Quillbex::RecordText;
    // The pairs mark where the notation changes: 0.0001 and 1000000 stay plain, while 1e-6 and
    // 1.5e20 take an exponent with a sign and at least two digits, as in 1E-06.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {9.8f, "9.8"},
        {0.1f, "0.1"},
        {123456.7f, "123456.7"},
        {1e6f, "1000000"},
        {1e-6f, "1E-06"},
        {0.0001f, "0.0001"},
        {1.5e20f, "1.5E+20"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(T::Number(c.value), c.text);
        // NaN equals nothing, itself included, so the read-back comparison is kept to finite
        // values. Since -0 and 0 compare equal, the sign of zero is checked by the text alone.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::stof(T::Number(c.value)), c.value);
        }
    }
    EXPECT_EQ(T::Number(62.5), "62.5");
    // Doubles are shortened at their own precision. Passing 0.1 through float first would give a
    // different double, whose text would need many more digits.
    EXPECT_EQ(T::Number(0.1), "0.1");
    // Too large for 32 bits, so a narrowing conversion on the way would show.
    EXPECT_EQ(T::Number(std::int64_t{-5000000000}), "-5000000000");
}

}  // namespace
}  // namespace Vantrix::V0
