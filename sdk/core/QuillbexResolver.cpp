#include "sdk/core/QuillbexResolver.h"

#include "sdk/quillbex/FrameProperties.h"
#include "sdk/quillbex/ImageFormatProperties.h"
#include "sdk/quillbex/SlamProperties.h"
#include "sdk/quillbex/StreamProperties.h"

namespace Vantrix::V0 {

QuillbexResolver::QuillbexResolver() : ModuleResolver("QuillbexResolver", TableSize) {
    using namespace Quillbex;
    using Wire::Dict;
    using Wire::List;
    using Wire::Ref;
    using Wire::Text;
    // In table order; the commented entries come with the rest of the standard records.
    // table_.Add<Dict<std::int64_t, Ref<CameraCalibrationParameters>>>();
    table_.Add<Dict<std::int64_t, Ref<ChannelInfo>>>();
    table_.Add<List<std::int64_t>>();
    table_.Add<Dict<std::int64_t, Text>>();
    table_.Add<List<Text>>();
    table_.Add<YCbCrEncoding>();
    table_.Add<YCbCrQuantization>();
    table_.Add<Buffering>();
    table_.Add<BufferingFormat>();
    table_.Add<GridMapType>();
    // table_.Add<AccelerationUnit>();
    // table_.Add<AngularVelocityUnit>();
    // table_.Add<MagneticFieldUnit>();
    // table_.Add<OrientationUnit>();
    // table_.Add<InterlaceField>();
    // table_.Add<InterlaceOrder>();
    table_.Add<CoordinateSystem>();
    table_.Add<PlaySpeed>();
    // table_.Add<StreamState>();
    // table_.Add<AccelerometerRangeProperty>();
    // table_.Add<AccelerationCalibProperty>();
    // table_.Add<BaselineLengthProperty>();
    // table_.Add<IntrinsicCalibrationParameter>();
    // table_.Add<DistortionCalibrationParameter>();
    // table_.Add<ExtrinsicCalibrationParameter>();
    // table_.Add<CameraCalibrationParameters>();
    // table_.Add<CameraCalibrationProperty>();
    table_.Add<ChannelInfo>();
    table_.Add<ChannelInfoProperty>();
    table_.Add<ChannelMaskProperty>();
    table_.Add<ColorSpaceProperty>();
    // table_.Add<AxisMisalignment>();
    // table_.Add<ConfidenceProperty>();
    // table_.Add<CurrentFrameNumProperty>();
    // table_.Add<DepthProperty>();
    // table_.Add<RectangleRegionParameter>();
    // table_.Add<ExposureProperty>();
    table_.Add<FrameBufferingProperty>();
    table_.Add<FrameRateProperty>();
    table_.Add<GridMapProperty>();
    // table_.Add<GyrometerRangeProperty>();
    // table_.Add<AngularVelocityCalibProperty>();
    table_.Add<ImageProperty>();
    // table_.Add<ImageSensorFunctionProperty>();
    // table_.Add<ImageSensorFunctionSupportedProperty>();
    // table_.Add<ImuDataUnitProperty>();
    // table_.Add<InitialPoseProperty>();
    // table_.Add<InterlaceProperty>();
    // table_.Add<InterlaceInfoProperty>();
    // table_.Add<LensProperty>();
    // table_.Add<MagnetometerRangeProperty>();
    // table_.Add<MagnetometerRange3Property>();
    // table_.Add<MagneticFieldCalibProperty>();
    // table_.Add<MagneticNorthCalibProperty>();
    table_.Add<OdometryDataProperty>();
    table_.Add<PlayModeProperty>();
    table_.Add<PlayProperty>();
    // table_.Add<PointCloudProperty>();
    // table_.Add<PresetListProperty>();
    // table_.Add<PresetProperty>();
    table_.Add<RecordProperty>();
    table_.Add<RecorderListProperty>();
    // table_.Add<SamplingFrequencyProperty>();
    // table_.Add<SkipFrameProperty>();
    table_.Add<SlamDataSupportedProperty>();
    // table_.Add<StreamTypeProperty>();
    // table_.Add<StreamKeyProperty>();
    // table_.Add<StreamStateProperty>();
    table_.Add<UserDataProperty>();
    // table_.Add<VersionProperty>();
    // table_.Add<WhiteBalanceProperty>();
    table_.Add<GridMapData>();
    // table_.Add<AccelerationData>();
    // table_.Add<AngularVelocityData>();
    // table_.Add<MagneticFieldData>();
    // table_.Add<PoseData>();
    // table_.Add<RotationData>();
    // table_.Add<SlamData>();
}

}  // namespace Vantrix::V0
