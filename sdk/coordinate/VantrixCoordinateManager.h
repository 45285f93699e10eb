#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Coroutine.h"
#include "sdk/coordinate/CoordinateRequests.h"
#include "sdk/core/IStreamStoppable.h"
#include "sdk/core/Singleton.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/streams/ManagerStreams.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Coordinate {

// Maps between the depth picture, the colour picture and camera space through the framework's
// property-only stream "vantrix_coordinate_stream": it keeps the stream's calibration in step
// with the ToF manager's, and each of its eight conversions sends one request record and reads
// the framework's answer. The reduced form of the stream-manager frame: one stream (opened
// lazily through the core manager's session, the manager registering with the core manager
// at the first opening), no player, no frames, no events; started one frame after the first
// run.
//
// Main thread only (the result arrays are shared by all callers of a kind). While paused by the
// SDK no request reaches the framework: reads and conversions answer none, writes are dropped.
// A framework refusal of a conversion is logged at Debug (but colour-to-camera's) and reaches
// the caller as Quillbex::ApiException; opening failures reach the caller and are tried again
// at the next access.
class VantrixCoordinateManager : public Singleton<VantrixCoordinateManager>, public IStreamStoppable {
public:
    static constexpr std::string_view StreamKey = "vantrix_coordinate_stream";

    VantrixCoordinateManager();
    ~VantrixCoordinateManager() override;

    std::string_view Version() const;
    // The stream, opened on first use; none while paused.
    std::shared_ptr<Quillbex::Stream> Stream();
    bool IsStreamActive() const { return streams_.LiveStarted(); }

    // The ToF manager's current calibration, handed to the stream first when it is another
    // record than the one last handed over; none without a ToF manager.
    std::shared_ptr<Tof::CalibrationSettingsProperty> SettingsProperty();
    // Sets the ToF manager's calibration and hands it to the stream.
    void SettingsProperty(std::shared_ptr<Tof::CalibrationSettingsProperty> value);
    // Starts the stream, hands it the calibration and follows the ToF manager's calibrations.
    void StartStream();
    // Stops a started stream and stops following the calibrations; the stream stays open.
    void StopStream();
    // Writes `settings` to the stream (the listener of the ToF manager's calibrations); a
    // refusal is logged at Debug.
    void UpdateSettingsCallback(std::shared_ptr<Tof::CalibrationSettingsProperty> settings);

    // Generic property access to the stream (1,024-byte reads unless a size is given).
    template <class P>
    std::shared_ptr<P> GetProperty(std::shared_ptr<P> value, std::size_t bufferSize = Quillbex::Stream::DefaultPropertyBufferSize) {
        if (!streams_.IsUnPaused()) return nullptr;
        std::shared_ptr<Quillbex::Stream> stream = Stream();
        if (!stream) return nullptr;
        if (!value) value = std::make_shared<P>();
        stream->GetProperty(value->Key(), value, bufferSize);
        return value;
    }
    template <class P>
    void SetProperty(std::shared_ptr<P> value) {
        if (!value || !streams_.IsUnPaused()) return;
        if (std::shared_ptr<Quillbex::Stream> stream = Stream()) stream->SetProperty(value);
    }

    // Picture conversions: the request with the manager's result array in its result field, or
    // none (no calibration, a depth frame that is not the calibration's depth size, paused).
    std::shared_ptr<DepthToColorProperty> GetProperty(std::shared_ptr<DepthToColorProperty> value);
    std::shared_ptr<DepthToCameraProperty> GetProperty(std::shared_ptr<DepthToCameraProperty> value);
    std::shared_ptr<ColorToDepthProperty> GetProperty(std::shared_ptr<ColorToDepthProperty> value);
    std::shared_ptr<ColorToCameraProperty> GetProperty(std::shared_ptr<ColorToCameraProperty> value);
    // Point conversions: the request with its result filled in (none while paused, and for
    // depth to colour without a calibration). The caller's camera point is converted on a copy
    // and stays as given.
    std::shared_ptr<DepthPointToColorPointProperty> GetProperty(std::shared_ptr<DepthPointToColorPointProperty> value);
    std::shared_ptr<DepthPointToCameraPointProperty> GetProperty(std::shared_ptr<DepthPointToCameraPointProperty> value);
    std::shared_ptr<CameraPointToColorPointProperty> GetProperty(std::shared_ptr<CameraPointToColorPointProperty> value);
    std::shared_ptr<CameraPointToDepthPointProperty> GetProperty(std::shared_ptr<CameraPointToDepthPointProperty> value);

    // The core manager's calls.
    void PauseStream() override;
    void UnpauseStream() override;
    void Dispose() override;

    // Camera points between the caller's metres (y up) and the framework's millimetres (y down).
    static CameraPointProperty ToFramework(const CameraPointProperty& metres);
    static CameraPointProperty FromFramework(const CameraPointProperty& millimetres);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine StartAfterAFrame();
    // The read of a conversion's wire record; a refusal is logged (when `log`) and passed on.
    template <class Internal>
    std::shared_ptr<Internal> Read(std::shared_ptr<Internal> request, bool log);
    template <class Request, class Internal, class Element>
    std::shared_ptr<Request> Picture(std::shared_ptr<Request> value, std::shared_ptr<std::vector<Element>>& array,
                                     std::uint64_t Internal::*address,
                                     std::shared_ptr<std::vector<Element>> Request::*result, bool perColour, bool log);
    template <class Element>
    static void Size(std::shared_ptr<std::vector<Element>>& array, std::size_t count);
    void Listen(bool on);

    std::shared_ptr<std::vector<ColorPointProperty>> colorPointPropertyArray = std::make_shared<std::vector<ColorPointProperty>>();
    std::shared_ptr<std::vector<DepthPointProperty>> depthPointPropertyArray = std::make_shared<std::vector<DepthPointProperty>>();
    std::shared_ptr<std::vector<CameraPointProperty>> colorToCameraPointPropertyArray = std::make_shared<std::vector<CameraPointProperty>>();
    std::shared_ptr<std::vector<CameraPointProperty>> depthToCameraPointPropertyArray = std::make_shared<std::vector<CameraPointProperty>>();
    ManagerStreams streams_;
    std::shared_ptr<Tof::CalibrationSettingsProperty> _previousSettings;
    bool registered_ = false;
    bool isStreamPausing_ = false;
    bool listening_ = false;
};

}  // namespace Vantrix::V0::Coordinate
