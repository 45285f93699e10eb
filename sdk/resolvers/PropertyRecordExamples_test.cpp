// Every worked wire example of the SDK's property records, as one table: the record built as
// the example describes it encodes to exactly the example's bytes, and those bytes decode back
// to the same members.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "sdk/color/ColorProperties.h"
#include "sdk/coordinate/CoordinateProperties.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"
#include "sdk/wire/testing/HexBytes.h"
#include "sdk/resolvers/testing/RecordSamples.h"
#include "sdk/hand/HandProperties.h"
#include "sdk/mesh/MeshProperties.h"
#include "sdk/plane/PlaneProperties.h"
#include "sdk/quillbex/QuillbexRecords.h"
#include "sdk/slam/SlamProperties.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0 {
namespace {

using Testing::HexBytes;
using Testing::MembersEqual;
using Testing::ToHex;

// The two functions hide the record's type, which lets examples of unrelated records stand in one
// vector. Both are run by the test, not while the table is built.
struct Example {
    std::string name;
    // Zero means that no length is stated, and the test then skips the length check. The
    // ExposureModeProperty row uses this.
    std::size_t length;  // as the example states it
    // Hex bytes mixed with quoted text, where the byte before a quoted text holds its length: A5
    // stands before the 5 letters of 'width'. A text of more than 31 bytes needs a header of its
    // own, as in D9 24 before the 36 letters of 'minFrameDurationForCurrentResolution'.
    std::string wire;
    std::function<std::vector<std::uint8_t>()> encode;
    std::function<bool(std::span<const std::uint8_t>)> decodesToTheRecord;
};

// An example of record R: a new R changed by edit, then encoded.
template <class R>
Example Make(
    std::string name, std::size_t length, std::string wire,
    std::function<void(R&)> edit = [](R&) {}) {
    // Builds a fresh record on each call, so encoding and comparing do not share an object. With
    // the default edit the row pins what the constructor sets: the new DepthResolutionProperty
    // must carry 640 by 480, written CD 02 80 and CD 01 E0.
    const auto build = [edit] {
        R record;
        edit(record);
        return record;
    };
    // Each function takes its own copy of build, because the local one is gone once Make returns.
    return {std::move(name), length, std::move(wire),
            [build] { return Serializer::Instance().Pack(build()); },
            [build](std::span<const std::uint8_t> bytes) {
                // Unpack gives a reference that may be null for a class record and a plain value
                // for a value record. The branches are chosen at compile time, since comparing a
                // plain value with nullptr would not compile.
                const auto decoded = Serializer::Instance().Unpack<R>(bytes);
                // Must be tested before ClassRecord: a record that fits both would otherwise take
                // the branch that leaves its key unchecked.
                if constexpr (std::is_base_of_v<Quillbex::IBaseProperty, R>) {
                    // The null test comes first, so a failed decode gives false and is not
                    // dereferenced. The key is compared apart from the members.
                    return decoded != nullptr && decoded->Key() == build().Key() &&
                           MembersEqual(*decoded, build());
                } else if constexpr (Wire::ClassRecord<R>) {
                    // Class records outside IBaseProperty, compared by their members alone.
                    return decoded != nullptr && MembersEqual(*decoded, build());
                } else {
                    // A value record cannot be null, so there is nothing to test before comparing.
                    return MembersEqual(decoded, build());
                }
            }};
}

std::vector<Example> Examples() {
    namespace Q = Quillbex;
    // The stated lengths can be checked by hand. For the new ImageProperty, 84 opens a map of four
    // entries, and each entry takes a length byte, the key's letters and a one-byte value: 1 + 7 +
    // 8 + 14 + 14 = 44. The first byte can count up to 15 entries, a limit that the hand
    // configuration's 8F just reaches; one more entry would need a longer header and change the
    // length by more than the entry itself.
    return {
        // Image format and colour space.
        Make<Q::ImageProperty>(
            "new ImageProperty", 44,
            "84 A5 'width' 00 A6 'height' 00 AC 'stride_bytes' 00 AC 'pixel_format' A0"),
        Make<Q::ColorSpaceProperty>("ColorSpaceProperty BT709 LimitedRange", 25,
                                    "82 A8 'encoding' 02 AC 'quantization' 02",
                                    [](auto& p) {
                                        // Enums travel as their numbers, here 02 for both, so the
                                        // row also pins the numbers of these two names.
                                        p.Encoding = Q::YCbCrEncoding::BT709;
                                        p.Quantization = Q::YCbCrQuantization::LimitedRange;
                                    }),
        // Frame rate and channels.
        Make<Q::FrameRateProperty>("Quillbex FrameRateProperty 30/1", 13,
                                   "82 A3 'num' 1E A5 'denom' 01",
                                   [](auto& p) {
                                       // Integers from 0 to 127 take a single byte, so 30 is just
                                       // 1E.
                                       p.Num = 30;
                                       p.Denom = 1;
                                   }),
        Make<Q::ChannelMaskProperty>("ChannelMaskProperty 0, 1", 13, "81 A8 'channels' 92 00 01",
                                     [](auto& p) {
                                         // 92 opens an array of two elements, and the channel
                                         // numbers follow as one byte each.
                                         p.Channels = {{0, 1}};
                                     }),
        // Stream, recording and playback.
        Make<Q::PlayProperty>("new PlayProperty", 61,
                              "85 B0 'target_directory' A0 AC 'start_offset' 00 A5 'count' 00"
                              " A5 'speed' 00 A4 'mode' 81 A6 'repeat' C2"),
        Make<Q::PlayProperty>("PlayProperty of a playback", 68,
                              "85 B0 'target_directory' A7 '/rec/01' AC 'start_offset' 00"
                              " A5 'count' 00 A5 'speed' 00 A4 'mode' 81 A6 'repeat' C3",
                              [](auto& p) {
                                  // Seven characters in place of none account for the growth from
                                  // 61 to 68 bytes. The repeat flag changes from C2 to C3 without
                                  // adding any.
                                  p.TargetDirectory = "/rec/01";
                                  // Mode is a nested record that the constructor has already
                                  // created, so it can be written through without being assigned
                                  // first.
                                  p.Mode->Repeat = true;
                              }),
        Make<Q::FrameBufferingProperty>("new FrameBufferingProperty", 25,
                                        "83 A9 'buffering' FF A3 'num' FF A6 'format' FF"),
        Make<Q::RecordProperty>(
            "new RecordProperty", 37,
            "84 A7 'enabled' C2 A4 'path' A0 A7 'formats' 80 AA 'buffer_num' 00"),
        // Motion sensors.
        Make<Q::AccelerationData>("AccelerationData 0, 0, 9.8", 22,
                                  "83 A1 'x' CA 00 00 00 00 A1 'y' CA 00 00 00 00"
                                  " A1 'z' CA 41 1C CC CD",
                                  [](auto& p) { p.z = 9.8f; }),
        Make<Q::AccelerometerRangeProperty>("AccelerometerRangeProperty 2", 12,
                                            "81 A5 'value' CA 40 00 00 00",
                                            [](auto& p) { p.value = 2.0f; }),
        Make<Q::ImuDataUnitProperty>(
            "ImuDataUnitProperty", 62,
            "84 AC 'acceleration' 01 B0 'angular_velocity' 01 AE 'magnetic_field' 02"
            " AB 'orientation' 01",
            [](auto& p) {
                // The wire has 01 for Gravitational, DegreePerSecond and Degree and 02 for
                // MicroTesla, so renumbering one of these names breaks the row.
                p.Acceleration = Q::AccelerationUnit::Gravitational;
                p.AngularVelocity = Q::AngularVelocityUnit::DegreePerSecond;
                p.MagneticField = Q::MagneticFieldUnit::MicroTesla;
                p.Orientation = Q::OrientationUnit::Degree;
            }),
        // Grid map and SLAM data.
        Make<Q::GridMapProperty>(
            "GridMapProperty 2x3 0.5 HeightMap", 44,
            "84 A6 'height' 02 A5 'width' 03 B0 'distance_of_grid' CA 3F 00 00 00 A4 'type' 01",
            [](auto& p) {
                // Height and width differ, so swapping the two keys would show. The member
                // Distance travels under the longer key 'distance_of_grid', and 0.5 has the exact
                // float form 3F 00 00 00.
                p.Height = 2;
                p.Width = 3;
                p.Distance = 0.5f;
                p.Type = Q::GridMapType::HeightMap;
            }),
        Make<Q::GridMapData>("new GridMapData", 27,
                             "83 A8 'grid_map' 90 A2 'cx' CA 00 00 00 00 A2 'cy' CA 00 00 00 00"),
        Make<Q::SlamDataSupportedProperty>(
            "SlamDataSupportedProperty all true", 63,
            "83 B3 'odometory_supported' C3 B1 'gridmap_supported' C3"
            " B4 'pointcloud_supported' C3",
            [](auto& p) {
                // The keys are part of the wire format and must keep their spelling letter by
                // letter: B3 counts the 19 characters of 'odometory_supported'.
                p.OdometorySupported = p.GridMapSupported = p.PointCloudSupported = true;
            }),
        Make<Q::OdometryDataProperty>(
            "OdometryDataProperty Camera", 20, "81 B1 'coordinate_system' 02",
            [](auto& p) { p.CoordinateSystem = Q::CoordinateSystem::Camera; }),
        // Hand recognition.
        Make<Hand::CameraOrientationProperty>(
            "CameraOrientationProperty LandscapeLeft", 20, "81 B1 'cameraOrientation' 03",
            [](auto& p) { p.cameraOrientation = Hand::CameraOrientation::LandscapeLeft; }),
        Make<Hand::RecognizeConfigProperty>(
            "new RecognizeConfigProperty", 263,
            "8F AB 'processMode' 00 AC 'processLevel' 00 B2 'segmentRuntimeMode' 00"
            " B0 'pointRuntimeMode' 00 AA 'imageWidth' 00 AB 'imageHeight' 00"
            " B0 'horizontalFovDeg' CB 00 00 00 00 00 00 00 00"
            " AE 'verticalFovDeg' CB 00 00 00 00 00 00 00 00 A9 'recogMode' 00"
            " AD 'rotCorrection' 00 BB 'intervalFramesNotRecognized' 00"
            " B6 'framesForDetectNoHands' 00 AC 'isSetThreads' C2 AD 'regionThreads' 01"
            " AC 'pointThreads' 01"),
        // Coordinate mapping.
        Make<Coordinate::ColorPointProperty>("ColorPointProperty 320, 240", 10,
                                             "82 A1 'x' CD 01 40 A1 'y' CC F0",
                                             [](auto& p) {
                                                 // The two values show that the shortest form is
                                                 // chosen: 320 needs two bytes after CD, while 240 is
                                                 // above 127 but still fits in one byte after CC.
                                                 p.x = 320;
                                                 p.y = 240;
                                             }),
        Make<Coordinate::CameraPointProperty>(
            "CameraPointProperty 1.5, -2, 1000", 22,
            "83 A1 'x' CA 3F C0 00 00 A1 'y' CA C0 00 00 00 A1 'z' CA 44 7A 00 00",
            [](auto& p) {
                // The three numbers have exact float forms, so no rounding enters the comparison.
                // Each coordinate takes 7 bytes, two for the key and five for the float, which
                // with the map header gives 22.
                p.x = 1.5f;
                p.y = -2.0f;
                p.z = 1000.0f;
            }),
        // SLAM.
        Make<Slam::CameraPoseSourceProperty>(
            "CameraPoseSourceProperty MainCamera", 19, "81 B0 'cameraPoseSource' 01",
            [](auto& p) { p.cameraPoseSource = Slam::CameraPoseSource::MainCamera; }),
        Make<Slam::DepthResolutionProperty>(
            "new DepthResolutionProperty", 44,
            "83 AC 'matchToColor' C3 AA 'depthWidth' CD 02 80 AB 'depthHeight' CD 01 E0"),
        // Plane and mesh.
        Make<Plane::DetectIntervalProperty>("DetectIntervalProperty 5", 17,
                                            "81 AE 'intervalFrames' 05",
                                            [](auto& p) { p.intervalFrames = 5; }),
        Make<Plane::AlgorithmConfigsProperty>("AlgorithmConfigsProperty empty", 17,
                                              "81 AE 'configurations' 90"),
        Make<Plane::AlgorithmConfigsProperty>(
            "AlgorithmConfigsProperty with one new region", 97,
            "81 AE 'configurations' 91 88 A5 'width' 00 A6 'height' 00 A4 'posx' 00"
            " A4 'posy' 00 A8 'min_size' CA 00 00 00 00 A8 'interval' 00 A5 'ksize' 00"
            " AF 'plane_threshold' CA 00 00 00 00",
            [](auto& p) {
                // The constructor leaves an empty list, not a null one, as the 90 in the row above
                // shows, so an element can be added directly. The new region takes 80 bytes, and
                // 17 + 80 gives the 97 stated; the list header stays one byte when it goes from 90
                // to 91.
                p.configurations->push_back(std::make_shared<Plane::AlgorithmConfigProperty>());
            }),
        Make<Mesh::AlgorithmConfigProperty>(
            "new mesh AlgorithmConfigProperty", 42,
            "82 B2 'meshReductionLevel' 00 B3 'resetTrianglePeriod' 00"),
        // ToF.
        Make<Tof::CameraConfigurationProperty>(
            "new CameraConfigurationProperty", 215,
            "8C AC 'isCalibrated' C2 A3 'uid' 00 A5 'width' 00 A6 'height' 00 A8 'cameraId' A0"
            " AD 'colorCameraId' A0 A9 'frameRate' CA 00 00 00 00"
            " B0 'unambiguousRange' CA 00 00 00 00 AA 'lensFacing' 00"
            " AA 'intrinsics' 89 A2 'fx' CA 00 00 00 00 A2 'fy' CA 00 00 00 00"
            " A2 'cx' CA 00 00 00 00 A2 'cy' CA 00 00 00 00 A2 'k1' CA 00 00 00 00"
            " A2 'k2' CA 00 00 00 00 A2 'k3' CA 00 00 00 00 A2 'p1' CA 00 00 00 00"
            " A2 'p2' CA 00 00 00 00 A4 'name' A0 AE 'isDepthPrivate' C2"),
        Make<Tof::FunctionStreamCallbackProperty>("FunctionStreamCallbackProperty as sent", 23,
                                                  "82 A9 'timestamp' 00 A9 'dataArray' 00"),
        Make<Tof::SetConfigurationIdProperty>("SetConfigurationIdProperty -9997", 8,
                                              "81 A3 'uid' D1 D8 F3",
                                              [](auto& p) { p.uid = -9997; }),
        // Colour.
        Make<Color::FormatConvertProperty>("FormatConvertProperty RGB", 9, "81 A6 'format' 03",
                                           [](auto& p) { p.format = Color::ColorFormat::RGB; }),
        Make<Color::SharedStreamsProperty>("colour SharedStreamsProperty restart", 12,
                                           "81 A9 'isRestart' C3",
                                           [](auto& p) { p.isRestart = true; }),
        Make<Color::FrameRateProperty>("colour FrameRateProperty 30", 23,
                                       "81 B0 'desiredFrameRate' CA 41 F0 00 00",
                                       [](auto& p) { p.desiredFrameRate = 30.0f; }),
        Make<Color::WhiteBalanceModeProperty>(
            "new WhiteBalanceModeProperty", 46,
            "83 A4 'mode' 00 AB 'isAvailable' 98 C2 C2 C2 C2 C2 C2 C2 C2"
            " B0 'autoWhiteBalance' C2"),
        Make<Color::ExposureModeProperty>(
            "ExposureModeProperty flash 200", 0,
            "8C AC 'autoExposure' C2 AE 'flashAvailable' C2"
            " A5 'flash' CC C8 AF 'minExposureTime' 00"
            " AF 'maxExposureTime' 00 AC 'exposureTime' 00"
            " D9 24 'minFrameDurationForCurrentResolution' 00"
            " B0 'maxFrameDuration' 00 AD 'frameDuration' 00"
            " AE 'minSensitivity' 00 AE 'maxSensitivity' 00"
            " AB 'sensitivity' 00",
            [](auto& p) { p.flash = static_cast<Color::FlashMode>(200); }),
    };
}

class PropertyRecordExamplesTest : public ::testing::Test {
protected:
    // Has to run before the first example is encoded, as the examples go through the shared
    // Serializer.
    static void SetUpTestSuite() { ResolverRegister::Initialize(); }
};

TEST_F(PropertyRecordExamplesTest, EncodeToTheExampleBytesAndDecodeBack) {
    // The loop keeps the returned vector alive until it ends, so the references to its examples
    // stay valid.
    for (const Example& example : Examples()) {
        SCOPED_TRACE(example.name);
        const std::vector<std::uint8_t> expected = HexBytes(example.wire);
        // Checks the typed table against its stated length without involving the serializer, so a
        // slip in the table shows up as such.
        if (example.length != 0) {
            EXPECT_EQ(expected.size(), example.length) << "the table's bytes";
        }
        const std::vector<std::uint8_t> bytes = example.encode();
        // Compared as hex text so that a failure prints readable bytes. It does not stop the test,
        // and decoding is checked even when encoding differs.
        EXPECT_EQ(ToHex(bytes), ToHex(expected));
        // Decodes the table's bytes, not the ones just encoded; otherwise an encoder and a decoder
        // sharing the same mistake would agree.
        EXPECT_TRUE(example.decodesToTheRecord(expected));
    }
}

// Floats always take five bytes, so calibration sizes follow from the entry count: an entry
// of the calibration dictionary takes 244 bytes, more than four outgrow a 1024-byte buffer.
TEST_F(PropertyRecordExamplesTest, CalibrationSizesFollowFromTheEntryCount) {
    const Serializer& serializer = Serializer::Instance();
    // One entry adds its dictionary key to these 243 bytes, and a key of one byte makes the 244
    // used below.
    EXPECT_EQ(serializer.Pack(Quillbex::CameraCalibrationParameters()).size(), 243u);
    // 4 and 5 lie on either side of 1024 bytes: 13 + 976 = 989 and 13 + 1220 = 1233. 15 is the
    // largest count that a one-byte dictionary header can hold.
    for (std::size_t n : {1u, 4u, 5u, 15u}) {
        SCOPED_TRACE(n);
        // Created anew for each count, so entries of the previous round do not add to the size.
        Quillbex::CameraCalibrationProperty calibration;
        for (std::size_t id = 0; id < n; ++id) {
            // The keys are distinct, so n calls give n entries. The highest is 14 * 8 = 112, which
            // still fits in the single byte that the formula counts on; from 128 a key would take
            // two.
            calibration.Parameters->InsertOrAssign(
                static_cast<std::int64_t>(id * 8),
                std::make_shared<Quillbex::CameraCalibrationParameters>());
        }
        // The constant 13 is what surrounds the entries, including the dictionary's own header. It
        // holds up to 15 entries; a sixteenth would make that header longer.
        EXPECT_EQ(serializer.Pack(calibration).size(), 13 + 244 * n);
    }
}

}  // namespace
}  // namespace Vantrix::V0
