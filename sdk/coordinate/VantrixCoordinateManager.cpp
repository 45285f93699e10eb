/*
 * Converts points and whole pictures between depth, colour and camera space by property reads on
 * the coordinate stream. A conversion fills a wire record from the caller's request, reads it and
 * puts the result into that same request. The framework needs the current calibration for this, so
 * the manager hands it over at the stream's start, on the ToF manager's event and when a read
 * finds a new record. A null result means that the conversion was not carried out; a refusal by
 * the framework arrives as an exception.
 */
#include "sdk/coordinate/VantrixCoordinateManager.h"

#include <cstdint>

#include "sdk/core/VantrixManager.h"
#include "sdk/streams/ManagerHelpers.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Coordinate {
namespace {

constexpr std::string_view kVersion = "2.0.0";

template <class T>
std::uint64_t Address(const T* p) {
    // The wire carries addresses as 64-bit integers. The step through the unsigned uintptr_t
    // widens a 32-bit pointer with zeros.
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

VantrixCoordinateManager::VantrixCoordinateManager()
    : streams_(ManagerStreams::Config{
          .streamKey = StreamKey,
          .playerKey = {},
          .openFailure = ManagerStreams::OpenFailure::ReachesCaller,
          .coreStreamFirst = false,
          .receiver = {},
          .prepareLive =
              [this](Quillbex::Stream&) {
                  // Registered once, at the first opening: later openings (after an unpause)
                  // keep the one entry.
                  if (registered_) return;
                  Core().AddSubManager(this);
                  registered_ = true;
              },
      }) {}

VantrixCoordinateManager::~VantrixCoordinateManager() = default;

std::string_view VantrixCoordinateManager::Version() const { return kVersion; }

std::shared_ptr<Quillbex::Stream> VantrixCoordinateManager::Stream() { return streams_.Live(); }

// Metres with y up to millimetres with y down: (0.5, 0.2, 1.5) becomes (500, -200, 1500).
// FromFramework is the inverse, so a change to one needs the same change to the other.
CameraPointProperty VantrixCoordinateManager::ToFramework(const CameraPointProperty& m) {
    CameraPointProperty p;
    p.x = m.x * 1000.0f;
    p.y = m.y * -1000.0f;
    p.z = m.z * 1000.0f;
    return p;
}

CameraPointProperty VantrixCoordinateManager::FromFramework(const CameraPointProperty& mm) {
    CameraPointProperty p;
    p.x = mm.x / 1000.0f;
    p.y = mm.y / -1000.0f;
    p.z = mm.z / 1000.0f;
    return p;
}

// Reading also sends: a record other than the last one remembered goes to the framework first.
// Records are compared by pointer, so a new record with equal values is sent again, while one
// edited in place is not.
std::shared_ptr<Tof::CalibrationSettingsProperty> VantrixCoordinateManager::SettingsProperty() {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    if (!tof) {
        _previousSettings = nullptr;
        return nullptr;
    }
    std::shared_ptr<Tof::CalibrationSettingsProperty> current = tof->CalibrationSettings();
    if (current && current != _previousSettings) {
        // Remembered only after the send has succeeded: when the framework refuses it and this
        // throws, the next read tries the same record again.
        SetProperty(current);
        _previousSettings = current;
    }
    return current;
}

void VantrixCoordinateManager::SettingsProperty(std::shared_ptr<Tof::CalibrationSettingsProperty> value) {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    if (!tof) throw std::logic_error("setting the coordinate calibration needs a ToF manager");
    tof->CalibrationSettings(value);
    _previousSettings = value;
    // While the manager listens, the line that sets the ToF manager's calibration already sends
    // the record through UpdateSettingsCallback, which swallows a refusal. This send lets the
    // refusal reach the caller.
    SetProperty(value);
}

void VantrixCoordinateManager::UpdateSettingsCallback(std::shared_ptr<Tof::CalibrationSettingsProperty> settings) {
    if (!settings) return;
    // A calibration the framework refuses must not fail the ToF manager that announced it; the
    // next calibration read hands it over again and reports the refusal to its caller.
    try {
        SetProperty(settings);
    } catch (const Quillbex::ApiException& e) {
        Debug(e.Message().value_or(e.what()));
    }
}

// Subscribes or unsubscribes at most once, however often it is called. Without a ToF manager the
// flag stays as it was, so a later StartStream can still subscribe.
void VantrixCoordinateManager::Listen(bool on) {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    if (!tof || on == listening_) return;
    const Engine::Delegate<void(std::shared_ptr<Tof::CalibrationSettingsProperty>)> handler(
        this, &VantrixCoordinateManager::UpdateSettingsCallback);
    if (on)
        tof->CalibrationSettingsLoaded.Add(handler);
    else
        tof->CalibrationSettingsLoaded.Remove(handler);
    listening_ = on;
}

// Can be called again while the stream runs: it is not started twice, but the calibration is sent
// again.
void VantrixCoordinateManager::StartStream() {
    std::shared_ptr<Quillbex::Stream> stream = Stream();
    if (!stream) return;  // paused by the SDK
    if (!streams_.LiveStarted()) stream->Start();
    // The getter sends only a record that it does not remember; the explicit send covers a restart
    // with the same record.
    if (auto settings = SettingsProperty()) SetProperty(settings);
    Listen(true);
}

void VantrixCoordinateManager::StopStream() {
    if (!streams_.LiveStarted()) return;
    streams_.ClearOpenFailure();
    Listen(false);
    streams_.HeldLive()->Stop();
}

void VantrixCoordinateManager::PauseStream() {
    // The pause stops the stream through StopStream, so the calibration handler is removed too.
    // The flag kept here decides whether UnpauseStream starts the stream again.
    isStreamPausing_ = streams_.PauseLive([this] { StopStream(); });
    // A new stream knows no calibration: hand it over again after the resume.
    _previousSettings = nullptr;
}

void VantrixCoordinateManager::UnpauseStream() {
    // Has to come first: while the manager counts as paused, Stream() gives StartStream nothing to
    // start.
    streams_.IsUnPaused(true);
    if (isStreamPausing_ && !streams_.LiveStarted()) StartStream();
}

void VantrixCoordinateManager::Dispose() {
    Debug("VantrixCoordinateManager.Dispose()");
    StopStream();
    streams_.CloseLive();
}

void VantrixCoordinateManager::Start() { StartCoroutine(StartAfterAFrame()); }

// The stream is not yet running when Start returns; code that depends on it has to allow for this
// frame.
Engine::Routine VantrixCoordinateManager::StartAfterAFrame() {
    co_await Engine::WaitForNextFrame{};
    StartStream();
}

void VantrixCoordinateManager::OnDestroy() {
    Listen(false);
    try {
        // A failure to close is only logged, so that the singleton's own clean-up below still
        // runs.
        streams_.Close();
    } catch (const std::exception& e) {
        Debug(e.what());
    }
    Singleton<VantrixCoordinateManager>::OnDestroy();
}

// Logs a refusal when asked to and passes it on in either case, so callers see the exception
// whatever the flag says.
template <class Internal>
std::shared_ptr<Internal> VantrixCoordinateManager::Read(std::shared_ptr<Internal> request, bool log) {
    try {
        return GetProperty<Internal>(std::move(request));
    } catch (const Quillbex::ApiException& e) {
        if (log) Debug(e.Message().value_or(e.what()));
        throw;
    }
}

template <class Element>
void VantrixCoordinateManager::Size(std::shared_ptr<std::vector<Element>>& array, std::size_t count) {
    // Reuses the array while the size stays the same, so an earlier result still held by a caller
    // is overwritten. On a change of size a new array is made and the earlier result keeps its
    // contents.
    if (!array || array->size() != count) array = std::make_shared<std::vector<Element>>(count);
}

namespace {
// Chosen by element type: pixel coordinates need no conversion, camera points go from the
// framework's millimetres to metres in place.
void ConvertResults(std::vector<ColorPointProperty>&) {}
void ConvertResults(std::vector<DepthPointProperty>&) {}
void ConvertResults(std::vector<CameraPointProperty>& points) {
    for (CameraPointProperty& p : points) p = VantrixCoordinateManager::FromFramework(p);
}
}  // namespace

// The picture conversions share their steps: the calibration, the depth frame's length, the
// reused result array, the wire record with both addresses, the read during which the
// framework fills the array (the vectors neither move nor are freed during the call).
template <class Request, class Internal, class Element>
std::shared_ptr<Request> VantrixCoordinateManager::Picture(std::shared_ptr<Request> value,
                                                           std::shared_ptr<std::vector<Element>>& array,
                                                           std::uint64_t Internal::*address,
                                                           std::shared_ptr<std::vector<Element>> Request::*result,
                                                           bool perColour, bool log) {
    if (!value || !streams_.IsUnPaused()) return nullptr;
    // Besides giving the sizes, this hands a new calibration to the framework before the
    // conversion that relies on it.
    auto settings = SettingsProperty();
    if (!settings || settings->depthWidth <= 0 || settings->depthHeight <= 0) return nullptr;
    const std::size_t depthPixels = std::size_t(settings->depthWidth) * std::size_t(settings->depthHeight);
    // The framework gets a bare address and reads width x height samples from it, so a shorter
    // frame would be read past its end. For a 240 x 180 depth picture exactly 43200 samples are
    // accepted.
    if (value->depthFrame.size() != depthPixels) return nullptr;
    // The result has one element per pixel of the picture it is indexed by: with 640 x 480 colour
    // over 240 x 180 depth, 307200 for the conversions from colour and 43200 for those from depth.
    // A negative colour size counts as 0 and gives an empty array.
    const std::size_t count =
        perColour ? std::size_t(std::max(0, settings->colorWidth)) * std::size_t(std::max(0, settings->colorHeight))
                  : depthPixels;
    // Has to precede taking the address, as it may replace the array.
    Size(array, count);
    auto request = std::make_shared<Internal>();
    request->depthFrame = Address(value->depthFrame.data());
    (*request).*address = Address(array->data());
    request->depthWidth = static_cast<std::uint32_t>(settings->depthWidth);
    request->depthHeight = static_cast<std::uint32_t>(settings->depthHeight);
    // Settled at compile time: the depth to camera record has no colour size, the other three have
    // one.
    if constexpr (requires(Internal i) { i.colorWidth; }) {
        request->colorWidth = static_cast<std::uint32_t>(std::max(0, settings->colorWidth));
        request->colorHeight = static_cast<std::uint32_t>(std::max(0, settings->colorHeight));
    }
    if (!Read(request, log)) return nullptr;
    // Runs once per successful read, on values the framework has just written; a second pass would
    // scale the points again.
    ConvertResults(*array);
    (*value).*result = array;
    return value;
}

std::shared_ptr<DepthToColorProperty> VantrixCoordinateManager::GetProperty(std::shared_ptr<DepthToColorProperty> value) {
    return Picture(std::move(value), colorPointPropertyArray, &DepthToColorPropertyInternal::colorPoints,
                   &DepthToColorProperty::colorPoints, false, true);
}

std::shared_ptr<DepthToCameraProperty> VantrixCoordinateManager::GetProperty(std::shared_ptr<DepthToCameraProperty> value) {
    return Picture(std::move(value), depthToCameraPointPropertyArray, &DepthToCameraPropertyInternal::cameraPoints,
                   &DepthToCameraProperty::cameraPoints, false, true);
}

std::shared_ptr<ColorToDepthProperty> VantrixCoordinateManager::GetProperty(std::shared_ptr<ColorToDepthProperty> value) {
    return Picture(std::move(value), depthPointPropertyArray, &ColorToDepthPropertyInternal::depthPoints,
                   &ColorToDepthProperty::depthPoints, true, true);
}

std::shared_ptr<ColorToCameraProperty> VantrixCoordinateManager::GetProperty(std::shared_ptr<ColorToCameraProperty> value) {
    // The one conversion whose refusals pass on without a log line.
    return Picture(std::move(value), colorToCameraPointPropertyArray, &ColorToCameraPropertyInternal::cameraPoints,
                   &ColorToCameraProperty::cameraPoints, true, false);
}

// The framework needs the colour picture's size for this conversion, so without a calibration it
// gives null. The result is written into the caller's own request, which is also what is returned.
std::shared_ptr<DepthPointToColorPointProperty> VantrixCoordinateManager::GetProperty(
    std::shared_ptr<DepthPointToColorPointProperty> value) {
    if (!value || !streams_.IsUnPaused()) return nullptr;
    auto settings = SettingsProperty();
    if (!settings) return nullptr;
    auto request = std::make_shared<DepthPointToColorPointPropertyInternal>();
    request->depth = value->depth;
    request->depthPoint = value->depthPoint;
    request->colorWidth = static_cast<std::uint32_t>(std::max(0, settings->colorWidth));
    request->colorHeight = static_cast<std::uint32_t>(std::max(0, settings->colorHeight));
    // Without an answer the request comes back with the colour point it came with.
    if (auto answer = Read(request, true)) value->colorPoint = answer->colorPoint;
    return value;
}

// The record has no picture size, so no calibration is read here. The depth sample goes out
// unchanged; only the resulting point is converted, to metres with y up.
std::shared_ptr<DepthPointToCameraPointProperty> VantrixCoordinateManager::GetProperty(
    std::shared_ptr<DepthPointToCameraPointProperty> value) {
    if (!value || !streams_.IsUnPaused()) return nullptr;
    auto request = std::make_shared<DepthPointToCameraPointPropertyInternal>();
    request->depth = value->depth;
    request->depthPoint = value->depthPoint;
    if (auto answer = Read(request, true)) value->cameraPoint = FromFramework(answer->cameraPoint);
    return value;
}

std::shared_ptr<CameraPointToColorPointProperty> VantrixCoordinateManager::GetProperty(
    std::shared_ptr<CameraPointToColorPointProperty> value) {
    if (!value || !streams_.IsUnPaused()) return nullptr;
    auto request = std::make_shared<CameraPointToColorPointPropertyInternal>();
    request->cameraPoint = ToFramework(value->cameraPoint);  // a copy: the caller's point stays in metres
    if (auto answer = Read(request, true)) value->colorPoint = answer->colorPoint;
    return value;
}

std::shared_ptr<CameraPointToDepthPointProperty> VantrixCoordinateManager::GetProperty(
    std::shared_ptr<CameraPointToDepthPointProperty> value) {
    if (!value || !streams_.IsUnPaused()) return nullptr;
    auto request = std::make_shared<CameraPointToDepthPointPropertyInternal>();
    // Converted into the wire record only, so the same request can be used again without its point
    // being scaled twice.
    request->cameraPoint = ToFramework(value->cameraPoint);
    if (auto answer = Read(request, true)) value->depthPoint = answer->depthPoint;
    return value;
}

}  // namespace Vantrix::V0::Coordinate
