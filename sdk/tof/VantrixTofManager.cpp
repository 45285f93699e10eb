/*
 * Runs the depth camera for a scene: it opens the live or the playback stream, starts and stops it
 * in step with the colour camera, publishes the samples of incoming frames and finds the
 * depth-to-colour calibration for the sizes in use. Live starts are coroutines that pass through
 * StartStreamCoroutine into StartInOrder, with isTofStarting_ keeping a second one out. Frames
 * enter at StreamCallBack, which shares flags, times and samples with the main thread through load
 * and store and posts texture uploads to it. Calibrations come from a cache, then the device's
 * resource folder, then a built-in text.
 */
#include "sdk/tof/VantrixTofManager.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/core/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/TypeName.h"
#include "sdk/streams/ManagerLog.h"
#include "sdk/streams/NewestFrame.h"
#include "sdk/streams/PlaybackRequest.h"
#include "sdk/streams/StreamStartStatus.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/Frame.h"
#include "sdk/tof/ChannelIds.h"
#include "sdk/tof/ComponentVersion.h"
#include "sdk/tof/DepthConfigSpecialUIDs.h"
#include "sdk/tof/IExternalStreamSource.h"

namespace Vantrix::V0::Tof {
namespace {

// One bit per channel, so that the three choices reach the frame callback in a single store; depth
// and point cloud together are 1 | 4 = 5.
constexpr std::uint8_t kDepthFlag = 1, kConfidenceFlag = 2, kPointCloudFlag = 4;
constexpr std::string_view kCalibrationFolder = "DeviceProfiles/Calibrations/";

void Debug(std::string_view text) { ManagerLog::Write(LogLevel::Debug, text); }

// For code that cannot go on without the core manager: it throws when there is none. Where a
// missing manager is acceptable, the methods below ask VantrixManager::Instance() and test the
// pointer instead.
VantrixManager& Core() {
    VantrixManager* core = VantrixManager::Instance();
    if (!core) throw std::runtime_error("no VantrixManager in the loaded scenes");
    return *core;
}

// For these uids StartStreamCoroutine writes the whole configuration record; any other
// configuration is chosen by writing its uid alone.
bool IsSpecialUid(std::int32_t uid) {
    return uid == static_cast<std::int32_t>(DepthConfigSpecialUIDs::RecordingPlayback) ||
           uid == static_cast<std::int32_t>(DepthConfigSpecialUIDs::LoopedRecordingPlayback) ||
           uid == static_cast<std::int32_t>(DepthConfigSpecialUIDs::ExternalFunction);
}

// The class name without its namespaces, for log lines.
std::string ShortTypeName(const void* object, const std::type_info& type) {
    if (!object) return {};
    std::string name = Engine::TypeName(type);
    // The last "::" counts, so "A::B::C" becomes "C"; a name without one stays whole.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// An absent name matches nothing, not even an empty text.
bool Named(const Wire::Text& name, std::string_view text) { return name && *name == text; }

// Cuts white space, line feeds included, off both ends, then one leading plus sign, which
// std::from_chars does not accept. A lone "+" is kept and makes the parse fail.
std::string_view TrimmedNumber(std::string_view part) {
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
    if (part.size() > 1 && part.front() == '+') part.remove_prefix(1);
    return part;
}

// Numbers of a calibration text in the invariant form (point as decimal separator), white
// space around them allowed, whatever the locale.
float ParseFloat(std::string_view part) {
    const std::string_view text = TrimmedNumber(part);
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole part must be used up: " 1.5" gives 1.5, while "1.5f", an empty part and a value
    // out of range throw. std::from_chars also accepts "inf" and "nan", which is why the value has
    // to be finite as well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        throw std::invalid_argument("\"" + std::string(part) + "\" is not a number");
    return value;
}

std::int32_t ParseInt(std::string_view part) {
    const std::string_view text = TrimmedNumber(part);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "720" passes; "720.0" throws because parsing stops at the point, and so does a number that
    // does not fit 32 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("\"" + std::string(part) + "\" is not an integer");
    return value;
}

// The parts are views into the text, which must outlive them. Empty parts are kept, so "1,,2"
// gives three, and each number stays at the position that gives it its meaning.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

// A model group usable as one folder name of the resources.
bool IsFolderName(const std::string& name) {
    // The name becomes one step of a resource path, so the names for the same and the parent
    // folder are refused; the loop below lets no path separator through.
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-' && ch != '.')
            return false;
    }
    return true;
}

bool IsDigits(std::string_view text) {
    // An empty text is no number, which makes "x480" and "640x" fail in IsSize.
    if (text.empty()) return false;
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// "<w>x<h>" of decimal digits.
bool IsSize(std::string_view text) {
    auto x = text.find('x');
    return x != std::string_view::npos && IsDigits(text.substr(0, x)) && IsDigits(text.substr(x + 1));
}

// Whether a calibration text's name is a calibration key for exactly this depth camera and
// size (any colour camera and size).
bool KeyMatchesDepth(std::string_view name, const std::string& depthId, std::int32_t depthWidth,
                     std::int32_t depthHeight) {
    // For camera "2" at 320x240 this is "_c2_320x240", the tail that CalibrationKey gives every
    // key for that depth side. The two must keep the same form.
    const std::string depthPart =
        "_c" + depthId + "_" + std::to_string(depthWidth) + "x" + std::to_string(depthHeight);
    // The name must be longer than the tail, so that a colour part is left to check.
    if (name.size() <= depthPart.size() || !name.ends_with(depthPart)) return false;
    std::string_view colorPart = name.substr(0, name.size() - depthPart.size());  // c<id>_<w>x<h>
    if (colorPart.size() < 2 || colorPart.front() != 'c') return false;
    // In "c0_1280x720" the last underscore is at position 2 and "1280x720" is the size. At
    // position 1 the colour id would be empty, as in "c_1280x720", and the name is refused.
    // Searching from the end allows underscores within the id.
    auto underscore = colorPart.rfind('_');
    return underscore != std::string_view::npos && underscore > 1 &&
           IsSize(colorPart.substr(underscore + 1));
}

}  // namespace

void VantrixTofManager::DeclareFields(Engine::FieldList<VantrixTofManager>& f) {
    f.Field("autoStart", &VantrixTofManager::autoStart)
        .Field("autoSwitchColorCameraId", &VantrixTofManager::autoSwitchColorCameraId)
        .Field("isProcessDepth", &VantrixTofManager::isProcessDepth)
        .Field("isProcessConfidence", &VantrixTofManager::isProcessConfidence)
        .Field("isProcessPointCloud", &VantrixTofManager::isProcessPointCloud)
        .Field("autoloadCalibration", &VantrixTofManager::autoloadCalibration)
        .Field("timeToDetectStreamUnexpectedStop", &VantrixTofManager::timeToDetectStreamUnexpectedStop)
        .Field("desiredFrameRate", &VantrixTofManager::desiredFrameRate)
        .Field("cameraSynchronization", &VantrixTofManager::cameraSynchronization)
        .Field("defaultColorWidth", &VantrixTofManager::defaultColorWidth)
        .Field("defaultColorHeight", &VantrixTofManager::defaultColorHeight)
        .Field("defaultColorId", &VantrixTofManager::defaultColorId);
}

VantrixTofManager::~VantrixTofManager() = default;

std::string_view VantrixTofManager::Version() const { return ComponentVersion::version; }

// --- Lifecycle -------------------------------------------------------------------------------

void VantrixTofManager::Awake() {
    Singleton<VantrixTofManager>::Awake();
    // The base class has settled by now which object is the instance. A second manager fails this
    // test and neither sets self_ nor attaches itself to the start status.
    if (Instantiated() && Instance() == this) {
        self_ = Engine::Ref<VantrixTofManager>(this);
        StreamStartStatus::Attach(StartCamera::Tof, this);
    }
}

void VantrixTofManager::OnDestroy() {
    StreamStartStatus::Detach(StartCamera::Tof, this);
    Singleton<VantrixTofManager>::OnDestroy();
    // No frame may reach a destroyed manager: closing waits for a running callback.
    try {
        CloseStream();
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
}

void VantrixTofManager::Start() {
    auto context = Engine::SynchronizationContext::Current();
    // PostUpload sends its work to this context; if the thread running Start has none, the main
    // one is used.
    context_.store(context ? context : Engine::SynchronizationContext::Main());
    VantrixManager& core = Core();
    core.TofAutoStart(autoStart);
    core.AddSubManager(this);
    // StartProcess waits for a frame before it does anything, so the frame rate, the device
    // attributes and the calibrations below are dealt with first.
    if (autoStart) StartCoroutine(StartProcess());

    try {
        auto rate = std::make_shared<FrameRateProperty>();
        rate->desiredFrameRate = desiredFrameRate;
        Instance()->SetProperty(rate);
    } catch (const Quillbex::ApiException& e) {
        // A refused frame rate is only logged, and the rest of the set-up goes on.
        ManagerLog::Caught(e);
    }
    // The camera id of the colour manager's resolution, if there is one, replaces the value set in
    // the editor. LoadSettings falls back on defaultColorId when the configuration list has no
    // entry for the depth camera.
    if (auto* color = Color::VantrixColorManager::Instance()) {
        if (auto resolution = color->GetProperty<Color::ResolutionProperty>()) {
            Debug("Set camera Id to " + resolution->cameraId.value_or(""));
            defaultColorId = resolution->cameraId.value_or("");
        }
    }
    // Has to come before the calibrations: the flags read here decide what ParseSettingsString
    // builds, and a calibration once in the cache is not built again.
    ReadDeviceAttributes();
    if (autoloadCalibration) LoadAllDepthSettings();
    // Both times start at the present, so that WatchStream does not count from an older value.
    lastUpdateTime_.store(Engine::Time::time());
    lastTimeFrameRecieved_.store(Engine::Time::time());
}

void VantrixTofManager::Update() {
    frameRate_.Measure(Engine::Time::unscaledDeltaTime());
    WatchStream();
}

// Copies the engine's time on every Update, and the frame callback takes its time stamp from that
// copy. The stream counts as stopped when the gap since the last frame is longer than
// timeToDetectStreamUnexpectedStop; with a limit of 5, a gap of exactly 5 still passes. Nothing is
// checked during a start, when frames cannot be expected yet.
void VantrixTofManager::WatchStream() {
    lastUpdateTime_.store(Engine::Time::time());
    if (!IsStreamActive() || isTofStarting_) return;
    if (lastUpdateTime_.load() - lastTimeFrameRecieved_.load() <= timeToDetectStreamUnexpectedStop) return;
    ManagerLog::Write(LogLevel::Warn, "Tof stopped unexpectedly");
    OnDetectStreamUnexpectedStop(this);
    // Starts the count again, so the event comes once per full interval while frames stay away and
    // not on every Update. The stream itself is not stopped here; that is left to the listeners.
    lastTimeFrameRecieved_.store(lastUpdateTime_.load());
}

void VantrixTofManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Only a stream that was running sets isStreamPausing_, so coming back does not start one
        // that had been stopped before.
        if (IsStreamActive()) {
            StopStream(true);
            isStreamPausing_ = true;
        }
    } else if (isStreamPausing_) {
        // The null configuration leaves the framework's current choice as it is.
        StartCoroutine(StartStreamCoroutine(nullptr, IsProcessTexture()));
        isStreamPausing_ = false;
    }
}

// --- Streams ---------------------------------------------------------------------------------

std::shared_ptr<ProcessTargetsProperty> VantrixTofManager::BuildProcessTargets() const {
    auto targets = std::make_shared<ProcessTargetsProperty>();
    targets->isProcessDepth = isProcessDepth;
    targets->isProcessConfidence = isProcessConfidence;
    targets->isProcessPointCloud = isProcessPointCloud;
    return targets;
}

// Keeps the record and reduces it to the bits that ProcessFrame reads. A null record clears all
// flags, so frames then yield no samples. Nothing is written to the stream here; Stream() and
// SetProcessTargets do that themselves.
void VantrixTofManager::ProcessTargets(std::shared_ptr<ProcessTargetsProperty> targets) {
    processTargets_ = std::move(targets);
    std::uint8_t flags = 0;
    if (processTargets_) {
        if (processTargets_->isProcessDepth) flags |= kDepthFlag;
        if (processTargets_->isProcessConfidence) flags |= kConfidenceFlag;
        if (processTargets_->isProcessPointCloud) flags |= kPointCloudFlag;
    }
    processFlags_.store(flags);
}

// The fields isProcessDepth, isProcessConfidence and isProcessPointCloud keep their values, so a
// stream opened later begins with those again, through BuildProcessTargets.
void VantrixTofManager::SetProcessTargets(bool depth, bool confidence, bool pointCloud) {
    auto targets = std::make_shared<ProcessTargetsProperty>();
    targets->isProcessDepth = depth;
    targets->isProcessConfidence = confidence;
    targets->isProcessPointCloud = pointCloud;
    ProcessTargets(targets);
    SetProperty(targets);
}

// Opens the live stream on first use and returns the same one afterwards. While the manager is
// paused, or once opening has failed, it returns what stream_ holds without another attempt, so
// callers must expect null.
std::shared_ptr<Quillbex::Stream> VantrixTofManager::Stream() {
    if (!isUnPaused_ || stream_ || streamOpenErrorOccured_) return stream_;
    try {
        VantrixManager& core = Core();
        core.Stream();
        stream_ = core.QuillbexCore().OpenStream(StreamKey);
        // The targets are set before the callback is registered, so that the first frame already
        // finds its flags.
        ProcessTargets(BuildProcessTargets());
        stream_->SetProperty(processTargets_);
        stream_->RegisterFrameCallback([this](Quillbex::Stream& s) { StreamCallBack(s); });
    } catch (const std::exception& e) {
        ManagerLog::Caught(e);
        streamOpenErrorOccured_ = true;
    }
    return stream_;
}

// Speaks of the live stream alone; a running playback does not count.
bool VantrixTofManager::IsStreamActive() const { return stream_ && stream_->IsStarted(); }

// Opens the player on first use. It shares StreamCallBack with the live stream, so a recording
// fills the same samples and textures. Unlike Stream(), it lets a failed open throw to the caller,
// and the targets set only the local flags without being written to the player.
std::shared_ptr<Quillbex::Stream> VantrixTofManager::StreamPlay() {
    if (streamPlay_) return streamPlay_;
    streamPlay_ = Core().QuillbexCore().OpenStream(StreamPlayerKey);
    ProcessTargets(BuildProcessTargets());
    streamPlay_->RegisterFrameCallback([this](Quillbex::Stream& s) { StreamCallBack(s); });
    return streamPlay_;
}

// Chooses the stream that properties are read from: the player while a recording plays, otherwise
// the live stream. The call to Stream() opens the live stream if it can, but playback stays
// readable without one.
std::shared_ptr<Quillbex::Stream> VantrixTofManager::StreamForRead() {
    if (!isUnPaused_ || !Stream()) return isPlaying_ ? StreamPlay() : nullptr;
    return isPlaying_ ? StreamPlay() : stream_;
}

std::vector<std::string> VantrixTofManager::GetPropertyList() {
    auto stream = Stream();
    return stream ? stream->GetPropertyList() : std::vector<std::string>{};
}

void VantrixTofManager::CloseStream() {
    Quillbex::Stream::DisposeHeld(stream_);
    if (streamPlay_) {
        // If this stayed set, the next StreamForRead would open a new player through StreamPlay.
        isPlaying_ = false;
        Quillbex::Stream::DisposeHeld(streamPlay_);
    }
}

void VantrixTofManager::Dispose() { CloseStream(); }

// --- Configuration tracking ------------------------------------------------------------------

std::int32_t VantrixTofManager::ConfigurationIdBeforeWrite(const Quillbex::IBaseProperty& value) {
    // Works out the configuration id that ConfigurationWritten compares with prevUID_. A record
    // that names no configuration yields prevUID_ itself and so counts as no change. A frame rate
    // is remembered on the way, which keeps desiredFrameRate in line with what is written.
    if (auto* rate = dynamic_cast<const FrameRateProperty*>(&value)) desiredFrameRate = rate->desiredFrameRate;
    std::int32_t id = prevUID_;
    if (auto* configuration = dynamic_cast<const CameraConfigurationProperty*>(&value)) id = configuration->uid;
    if (auto* choice = dynamic_cast<const Camera2SetConfigurationIdProperty*>(&value)) id = choice->uid;
    return id;
}

// Announces the configuration list only when the outside source is entered or left. Going from uid
// 1 to uid 2 sends nothing; going from 1 to ExternalFunction reads the list again and sends it,
// and so does the way back. Writing ExternalFunction twice in a row sends it once.
void VantrixTofManager::ConfigurationWritten(std::int32_t id) {
    constexpr auto external = static_cast<std::int32_t>(DepthConfigSpecialUIDs::ExternalFunction);
    if (id == external) {
        isSpecialConfigs_ = true;
        if (prevUID_ == external) {
            prevUID_ = id;
            return;
        }
    } else {
        if (id == prevUID_ || !isSpecialConfigs_) {
            prevUID_ = id;
            return;
        }
        isSpecialConfigs_ = false;
    }
    auto configurations = GetProperty<CameraConfigurationsProperty>();
    OnAvailableConfigurationsChanged(configurations);
    prevUID_ = id;
}

// --- Starting and stopping -------------------------------------------------------------------

Engine::Routine VantrixTofManager::StartProcess() {
    // An automatic start that ends before starting counts as a failed start.
    struct Outcome {
        // Stays false on each early co_return and on an exception alike. The destructor then
        // records a begun and failed start, which code waiting on the status needs in order to
        // give up.
        bool handedOver = false;
        ~Outcome() {
            if (handedOver) return;
            StreamStartStatus::Begin(StartCamera::Tof);
            StreamStartStatus::End(StartCamera::Tof, false);
        }
    } outcome;
    co_await Engine::WaitForNextFrame{};
    // The instance is looked up again after each wait, as it may have changed or gone in the
    // meantime.
    VantrixTofManager* self = Instance();
    if (!self) co_return;
    auto defaultConfiguration = self->GetProperty<Camera2DefaultConfigurationProperty>();
    if (!defaultConfiguration) co_return;
    auto choice = std::make_shared<Camera2SetConfigurationIdProperty>();
    choice->uid = defaultConfiguration->uid;
    self->SetProperty(choice);
    co_await Engine::WaitForNextFrame{};
    if ((self = Instance()) == nullptr) co_return;
    // From here on StartStreamCoroutine reports the outcome, so this routine must not report a
    // failure as well.
    outcome.handedOver = true;
    self->StartCoroutine(self->StartStreamCoroutine(nullptr, true));
}

// Returns before the stream runs; OnStreamStarted tells when it does.
void VantrixTofManager::StartStream(std::shared_ptr<CameraConfigurationProperty> configuration,
                                    bool isProcessTexture) {
    StartCoroutine(StartStreamCoroutine(std::move(configuration), isProcessTexture));
}

void VantrixTofManager::StartStream(bool isProcessTexture) { StartStream(nullptr, isProcessTexture); }

// Starts the live stream, lets an outside source in the scene take part, and leaves the order
// against the colour camera to StartInOrder. A null configuration keeps the framework's current
// choice. A call while the stream runs, or while another start is under way, ends without an
// event.
Engine::Routine VantrixTofManager::StartStreamCoroutine(std::shared_ptr<CameraConfigurationProperty> configuration,
                                                        bool isProcessTexture) {
    if (IsStreamActive() || isTofStarting_) co_return;
    isTofStarting_ = true;
    StreamStartStatus::Begin(StartCamera::Tof);
    // However the routine ends (returns, throws or is stopped), the start is over.
    struct EndOfStart {
        VantrixTofManager* manager;
        ~EndOfStart() {
            manager->isTofStarting_ = false;
            StreamStartStatus::End(StartCamera::Tof, false);
        }
    } endOfStart{this};

    // A recording feeds the same callback and textures as the live stream, so it is stopped first.
    if (streamPlay_ && streamPlay_->IsStarted()) StopPlayback();
    IsProcessTexture(isProcessTexture);

    if (auto* source = FindFirstActiveGameObjectThatImplements<IExternalStreamSource>()) {
        const std::string typeName = ShortTypeName(source, typeid(*source));
        Debug("StartStream to ExternalStreamSource : " + typeName);
        // The source is a plain pointer and its object may be destroyed during the wait; this
        // reference shows whether it is still there. It is empty from the outset if the source is
        // not a component, so an outside source has to be one.
        Engine::Ref<Engine::Component> alive(dynamic_cast<Engine::Component*>(source));
        co_await source->WaitForStreamStart();
        if (!alive) {
            ManagerLog::Write(LogLevel::Error, "external source " + typeName + " went away during the start");
            co_return;
        }
        // The source may replace the configuration asked for. The name "failed" is its sign that
        // it could not start; a null result goes on with the framework's current choice.
        configuration = source->StartStream(configuration);
        if (configuration && Named(configuration->name, "failed")) {
            ManagerLog::Write(LogLevel::Error, "external source returned a failed config");
            co_return;
        }
    }
    if (configuration) {
        // Kept for UnpauseStream, which starts the same configuration again after the stream has
        // been closed.
        pauseCurrentConfig_ = configuration;
        if (IsSpecialUid(configuration->uid)) {
            SetProperty(configuration);
        } else {
            auto choice = std::make_shared<SetConfigurationIdProperty>();
            choice->uid = configuration->uid;
            SetProperty(choice);
        }
    }
    // The textures must exist before StartInOrder, which hands them to the OnStreamStarted
    // listeners. Their size is read back after the write above, because the argument may be null.
    if (IsProcessTexture()) {
        auto current = Instance()->GetProperty<CameraConfigurationProperty>();
        if (!current) co_return;
        EnsureTextures(current->width, current->height);
    }
    co_await StartInOrder();
}

Engine::Routine VantrixTofManager::StartInOrder() {
    // Gives the core manager one more frame to appear; if it is still absent, Core() throws and
    // the start is over.
    if (!VantrixManager::Instance()) co_await Engine::WaitForNextFrame{};
    VantrixManager& core = Core();
    // Even where colour goes first, depth waits only if a colour start is to be expected, through
    // its automatic start or after a pause.
    if (core.CameraStartOrder() == CameraStartOrder::ColorToDepth && (core.ColorAutoStart() || core.WasPaused())) {
        Debug("Wait for Color to finish");
        // A colour start that ended without success (seen from the next frame on, so that an
        // earlier attempt's outcome does not count) ends the wait.
        const int since = Engine::Time::frameCount();
        // The manager is looked up on each test and its absence ends the wait, so the routine does
        // not hang while a scene closes. With since at 100, a failed outcome counts from frame
        // 101.
        co_await Engine::WaitUntil{[since] {
            VantrixManager* c = VantrixManager::Instance();
            return !c || c->ColorStarted() ||
                   (Engine::Time::frameCount() > since && StreamStartStatus::Outcome(StartCamera::Color) == StartOutcome::Failed);
        }};
        VantrixManager* c = VantrixManager::Instance();
        // The wait may end without colour running; in this start order depth then does not start
        // either.
        if (!c || !c->ColorStarted()) {
            ManagerLog::Write(LogLevel::Warn, "Color did not start; the Tof start ends without starting");
            isTofStarting_ = false;
            StreamStartStatus::End(StartCamera::Tof, false);
            co_return;
        }
        Debug("Color finished");
    }
    bool started = false;
    // Null while paused or when the stream could not be opened; started then stays false and is
    // reported as a failure below.
    if (auto stream = Stream()) {
        try {
            stream->Start();
            // The listeners are told once the stream runs but before its calibration is loaded, so
            // one that needs the calibration should listen to CalibrationSettingsLoaded.
            OnStreamStarted(this, depthTexture_, confidenceTexture_, PointCloudData());
            if (autoloadCalibration) LoadSettings();
            // The last frame may date from before a long stop; without this WatchStream could
            // report an unexpected stop at once.
            lastTimeFrameRecieved_.store(lastUpdateTime_.load());
            Core().TofStarted(true);
            started = true;
        } catch (const std::exception& e) {
            ManagerLog::Failure(e, LogLevel::Error);
        }
    }
    StreamStartStatus::End(StartCamera::Tof, started);
    isTofStarting_ = false;
    co_await Engine::WaitForNextFrame{};
}

void VantrixTofManager::StopStream(bool isRestart) {
    if (streamPlay_ && streamPlay_->IsStarted()) StopPlayback();
    if (!Stream()) return;
    auto shared = std::make_shared<SharedStreamsProperty>();
    shared->isRestart = isRestart;
    SetProperty(shared);
    // Taken before Stop, which ends that state. It spares the outside source and the listeners a
    // stop notice when nothing was running.
    const bool wasStarted = stream_->IsStarted();
    stream_->Stop();
    if (wasStarted) {
        if (auto* source = FindFirstActiveGameObjectThatImplements<IExternalStreamSource>()) {
            Debug("StopStream to ExternalStreamSource : " + ShortTypeName(source, typeid(*source)));
            source->StopStream();
        }
        OnStreamStopped(this);
    }
    streamOpenErrorOccured_ = false;
}

// Stops in the reverse of the start order: where colour starts first, depth stops first, and the
// other way round. Either manager may be absent, and the other is still stopped.
void VantrixTofManager::StopStreamWithColor() {
    VantrixManager* core = VantrixManager::Instance();
    const bool depthFirst = core && core->CameraStartOrder() == CameraStartOrder::ColorToDepth;
    VantrixTofManager* tof = Instance();
    Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
    if (depthFirst) {
        if (tof) tof->StopStream(false);
        if (color) color->StopStream(false);
    } else {
        if (color) color->StopStream(false);
        if (tof) tof->StopStream(false);
    }
}

void VantrixTofManager::StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                                             bool processTextureTof) {
    // Colour textures are on here, and the null colour configuration lets the full overload find
    // one.
    StartStreamWithColor(std::move(tofConf), nullptr, processTextureTof, true);
}

void VantrixTofManager::StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                                             bool processTextureTof, bool processTextureColor) {
    StartStreamWithColor(std::move(tofConf), nullptr, processTextureTof, processTextureColor);
}

// Stops both streams, picks a colour resolution to go with the depth camera if
// autoSwitchColorCameraId is set, and starts both in the device's order. A null tofConf ends the
// call after the stop, so both cameras then stay off.
void VantrixTofManager::StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                                             std::shared_ptr<Color::ResolutionProperty> colorConf,
                                             bool processTextureTof, bool processTextureColor) {
    StopStreamWithColor();
    if (!tofConf) return;
    Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
    if (autoSwitchColorCameraId && color) {
        if (!colorConf) colorConf = color->GetProperty<Color::ResolutionProperty>();
        if (colorConf && colorConf->cameraId != tofConf->cameraId) {
            auto available = color->GetProperty<Color::AvailableResolutionsProperty>();
            std::shared_ptr<Color::ResolutionProperty> candidate;
            int candidateDistance = 0;
            bool exact = false;
            if (available && available->resolutions) {
                for (const auto& resolution : *available->resolutions) {
                    if (!resolution || resolution->cameraId != tofConf->colorCameraId) continue;
                    if (resolution->width == colorConf->width && resolution->height == colorConf->height) {
                        colorConf = resolution;
                        exact = true;
                        break;
                    }
                    // The distance is the sum of both differences. For a wanted 1280x720,
                    // 1920x1080 is 360 + 640 = 1000 away and 640x480 is 240 + 640 = 880, so
                    // 640x480 is taken. On a tie the earlier entry stays.
                    const int distance = std::abs(resolution->height - colorConf->height) +
                                         std::abs(resolution->width - colorConf->width);
                    if (!candidate || distance < candidateDistance) {
                        candidate = resolution;
                        candidateDistance = distance;
                    }
                }
            }
            // Replaced only after the loop, because within it colorConf is the size that the
            // distances are measured from.
            if (!exact && candidate) colorConf = candidate;
        }
    }
    VantrixManager* core = VantrixManager::Instance();
    VantrixTofManager* tof = Instance();
    if (core && core->CameraStartOrder() == CameraStartOrder::ColorToDepth) {
        if (color) color->StartStream(colorConf, processTextureColor);
        if (tof) tof->StartCoroutine(tof->StartStreamCoroutine(tofConf, processTextureTof));
    } else {
        if (tof) tof->StartCoroutine(tof->StartStreamCoroutine(tofConf, processTextureTof));
        if (color) color->StartStream(colorConf, processTextureColor);
    }
}

// Probes for a usable depth camera without starting it: it opens the stream if there is none,
// reads the configuration list and expects a first entry not named "camera2recording". A refused
// open, an empty list and a wrong first entry all end in the same handler, with one log line and
// false.
bool VantrixTofManager::CheckDevice() {
    const bool openedHere = !stream_;
    bool reached = false;
    bool usable = false;
    try {
        // Opened directly and not through Stream(), so a failed probe does not set
        // streamOpenErrorOccured_ and no frame callback is registered.
        if (openedHere) stream_ = Core().QuillbexCore().OpenStream(StreamKey);
        reached = true;
        auto configurations = Instance()->GetProperty<CameraConfigurationsProperty>();
        const Quillbex::ApiException refusal(
            Quillbex::Status(Quillbex::ErrorLevel::Fail, Quillbex::ErrorCause::InvalidOperation));
        // An empty list is no usable camera either (there is no first configuration to check).
        if (!configurations || !configurations->configurations || configurations->configurations->empty())
            throw refusal;
        const auto& first = configurations->configurations->front();
        if (first && Named(first->name, "camera2recording")) throw refusal;
        usable = true;
    } catch (const std::exception&) {
        ManagerLog::Both("Failed to initialize ToF. Deactivate ToF related samples");
    }
    // Only the stream the probe opened is closed again.
    if (reached && openedHere) {
        try {
            Quillbex::Stream::DisposeHeld(stream_);
        } catch (const std::exception& e) {
            ManagerLog::Caught(e);
        }
    }
    return usable;
}

void VantrixTofManager::PauseStream() {
    // Cleared first, so that Stream() opens nothing new during the pause; StopStream still gets
    // the stream that is open.
    isUnPaused_ = false;
    if (!stream_) {
        isStreamPausing_ = false;
        return;
    }
    isStreamPausing_ = stream_->IsStarted();
    if (isStreamPausing_) {
        Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
        // isColorPaused_ notes that colour was running too, so that UnpauseStream starts both
        // again and not depth alone.
        if (color && color->IsStreamActive()) {
            StopStreamWithColor();
            isColorPaused_ = true;
        } else {
            StopStream(true);
            isColorPaused_ = false;
        }
    }
    // An open stream is closed even if it was not running, so none is held during the pause.
    CloseStream();
}

void VantrixTofManager::UnpauseStream() {
    // Has to come before the starts below, which go through Stream() and would find it closed to
    // new streams.
    isUnPaused_ = true;
    if (!isStreamPausing_) return;
    isStreamPausing_ = false;
    if (isColorPaused_) {
        isColorPaused_ = false;
        if (pauseCurrentConfig_) {
            StartStreamWithColor(pauseCurrentConfig_, nullptr, IsProcessTexture(), true);
            return;
        }
        // Started without a configuration (the automatic start): both streams start again
        // as they were, in the device's order, rather than staying stopped.
        VantrixManager* core = VantrixManager::Instance();
        Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
        const bool colorFirst = core && core->CameraStartOrder() == CameraStartOrder::ColorToDepth;
        if (colorFirst && color) color->StartStream(nullptr, true);
        StartCoroutine(StartStreamCoroutine(nullptr, IsProcessTexture()));
        if (!colorFirst && color) color->StartStream(nullptr, true);
        return;
    }
    // This may be null, in which case the framework's current choice is started.
    StartCoroutine(StartStreamCoroutine(pauseCurrentConfig_, IsProcessTexture()));
}

// --- Frames ----------------------------------------------------------------------------------

void VantrixTofManager::StreamCallBack(Quillbex::Stream& stream) {
    // Frames that arrive when there is no instance any more are dropped.
    if (!Instantiated()) return;
    try {
        // This is the time of the last Update and not of the exact arrival, which puts it on the
        // same clock that WatchStream compares it with.
        lastTimeFrameRecieved_.store(lastUpdateTime_.load());
        NewestFrame::Use(stream, [this](Quillbex::Frame& frame) {
            const auto& channels = frame.Channels();
            // Channel data is fetched on demand, so a channel whose flag is off may be missing
            // from the frame. A wanted one that is missing throws: the rest of the frame is
            // dropped and OnFrameArrived is not raised, though channels handled before it are
            // already published.
            ProcessFrame([&channels](std::size_t position) {
                if (position >= channels.size())
                    throw std::out_of_range("the frame has no channel at position " + std::to_string(position));
                return channels[position]->GetRawData();
            });
        });
        OnFrameArrived(this);
    } catch (const std::exception& e) {
        // The exception ends here and does not travel into the framework's callback; the next
        // frame is handled as usual.
        ManagerLog::Frame(e);
    }
}

// Takes each wanted channel through the same steps: build the samples, let the pre-processors
// change them, publish, and post the upload. The flags are read once, so a change of targets
// during a frame takes effect with the next one.
void VantrixTofManager::ProcessFrame(const std::function<Quillbex::RawData(std::size_t)>& channel) {
    frameRate_.Count();
    const std::uint8_t flags = processFlags_.load();
    const bool textures = isProcessTexture_.load();
    if (flags & kDepthFlag) {
        auto depth = std::make_shared<Tof::DepthData>(channel(static_cast<std::size_t>(ChannelIds::Depth)));
        // Each hook receives the samples by move and returns the ones to go on with, so the next
        // hook sees its result. This must be finished before the store below, after which others
        // may hold the same object.
        preProcessors_.ForEach([&](IPreProcessTofData& hook) {
            depth->Data(hook.ParseDepthData(std::move(depth->Data())));
        });
        depthData_.store(depth);
        if (textures) PostUpload(depth, true);
    }
    if (flags & kConfidenceFlag) {
        auto confidence =
            std::make_shared<Tof::ConfidenceData>(channel(static_cast<std::size_t>(ChannelIds::Confidence)));
        preProcessors_.ForEach([&](IPreProcessTofData& hook) {
            confidence->Data(hook.ParseConfidenceData(std::move(confidence->Data())));
        });
        confidenceData_.store(confidence);
        if (textures) PostUpload(confidence, false);
    }
    // The point cloud is published only; it has no texture and is not posted.
    if (flags & kPointCloudFlag) {
        auto cloud = std::make_shared<Tof::PointCloudData>(channel(static_cast<std::size_t>(ChannelIds::PointCloud)));
        preProcessors_.ForEach([&](IPreProcessTofData& hook) {
            cloud->Data(hook.ParsePointCloudData(std::move(cloud->Data())));
        });
        pointCloudData_.store(cloud);
    }
}

void VantrixTofManager::PostUpload(std::shared_ptr<const SampleChannelData> data, bool depth) {
    // Texture work is posted instead of being done on the calling thread. Before Start has run
    // there is no stored context and the main one is used; if that is missing too, the samples
    // stay published but the texture is not updated.
    auto context = context_.load();
    if (!context) context = Engine::SynchronizationContext::Main();
    if (!context) return;
    // The upload holds the published samples themselves: no buffer a later frame could change.
    context->Post([self = self_, data = std::move(data), depth] {
        // The post may run after the manager is gone; self_ then yields null and the upload is
        // dropped.
        VantrixTofManager* m = self.get();
        if (!m) return;
        // Looked up when the post runs and not captured, because EnsureTextures may have put a new
        // texture in place since.
        const std::shared_ptr<Engine::Texture2D>& texture = depth ? m->depthTexture_ : m->confidenceTexture_;
        if (!texture) return;
        const auto& samples = data->Data();
        // The texture takes bytes, two for each sample: 320x240 gives 76,800 samples and 153,600
        // bytes.
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                            samples.size() * sizeof(std::int16_t));
        // Apply follows only a load that succeeded, so a refused one leaves the picture as it was.
        if (texture->LoadRawTextureData(bytes)) texture->Apply();
    });
}

// Keeps a texture whose size fits, so that those who hold it go on seeing new frames; another size
// makes a new texture. RGBA4444 has 16 bits per pixel, which carries one sample unchanged, and
// point filtering keeps neighbouring samples from being blended.
void VantrixTofManager::EnsureTextures(std::int32_t width, std::int32_t height) {
    for (auto* texture : {&depthTexture_, &confidenceTexture_}) {
        if (*texture && (*texture)->width() == width && (*texture)->height() == height) continue;
        *texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA4444, false);
        (*texture)->filterMode(Engine::FilterMode::Point);
    }
}

// --- Playback --------------------------------------------------------------------------------

void VantrixTofManager::StartPlayback(const std::string& path) {
    if (!PlaybackRequest::CheckFolder(path)) return;
    IsProcessTexture(true);
    auto play = PlaybackRequest::For(path);
    // Makes up to three attempts, each with a player of its own. Reading the configuration is the
    // test of whether the recording opened. Only an ApiException from that read leads to another
    // attempt; other exceptions go to the caller, and after the third failure the method returns
    // without an event.
    for (int attempt = 0; attempt < 3; ++attempt) {
        VantrixTofManager* self = Instance();
        auto player = self->StreamPlay();
        player->SetProperty(play);
        std::shared_ptr<Camera2ConfigurationProperty> configuration;
        try {
            configuration = player->GetProperty<Camera2ConfigurationProperty>();
        } catch (const Quillbex::ApiException&) {
            ManagerLog::Both("Start playback failed. Trying again ");
            // Cleared before Dispose, so that the member does not point to a disposed player and
            // the next attempt opens a new one.
            self->streamPlay_.reset();
            player->Dispose();
            continue;
        }
        // From here on StreamForRead answers with the player.
        self->isPlaying_ = true;
        Debug("Tof: " + std::to_string(configuration->width) + "x" + std::to_string(configuration->height));
        EnsureTextures(configuration->width, configuration->height);
        player->Start();
        OnStreamStarted(this, depthTexture_, confidenceTexture_, PointCloudData());
        if (autoloadCalibration) LoadSettings();
        lastTimeFrameRecieved_.store(lastUpdateTime_.load());
        return;
    }
}

void VantrixTofManager::StopPlayback() {
    VantrixTofManager* self = Instance();
    // The instance may already be gone while a scene closes; this object's own player is then the
    // one to stop.
    if (!self) self = this;
    self->StreamPlay()->Stop();
    self->isPlaying_ = false;
    OnStreamStopped(this);
}

// --- Calibration -----------------------------------------------------------------------------

std::string VantrixTofManager::CalibrationKey(std::int32_t depthHeight, std::int32_t depthWidth,
                                              std::int32_t colorHeight, std::int32_t colorWidth,
                                              const std::string& colorId, const std::string& depthId) {
    // The parameters come height first, the text has the width first: depth 240 and 320, colour
    // 720 and 1280, colour id "0" and depth id "2" give "c0_1280x720_c2_320x240". Resource texts
    // are found under the same form, and KeyMatchesDepth takes it apart, so all of them have to
    // change together.
    return "c" + colorId + "_" + std::to_string(colorWidth) + "x" + std::to_string(colorHeight) + "_c" +
           depthId + "_" + std::to_string(depthWidth) + "x" + std::to_string(depthHeight);
}

// The list is read once and kept; LoadAllDepthSettings reads it afresh. A null result is not
// final, as the next call asks again.
std::shared_ptr<CameraConfigurationsProperty> VantrixTofManager::Configurations() {
    if (!configurations_) configurations_ = GetProperty<CameraConfigurationsProperty>();
    return configurations_;
}

std::shared_ptr<CalibrationSettingsProperty> VantrixTofManager::CalibrationSettings() {
    // The first request loads the calibration of the current configuration and reports a failure
    // to the listeners.
    if (!calibrationSettings_) LoadSettings();
    return calibrationSettings_;
}

// Makes a calibration from outside the current one and files it under its own sizes and the
// cameras of the current configuration, so that LoadSettings finds it before any resource text.
// Listeners are told of a null value too, but nothing is cached for it.
void VantrixTofManager::CalibrationSettings(std::shared_ptr<CalibrationSettingsProperty> value) {
    calibrationSettings_ = value;
    CalibrationSettingsLoaded(value);
    auto configuration = GetProperty<CameraConfigurationProperty>();
    if (!configuration || !value) return;
    const std::string key = CalibrationKey(value->depthHeight, value->depthWidth, value->colorHeight,
                                           value->colorWidth, configuration->colorCameraId.value_or(""),
                                           configuration->cameraId.value_or(""));
    loadedSettings_[key] = {value, CalibrationSettingsStatusType::LoadedWithRequestedColorResolution, false};
}

void VantrixTofManager::ReadDeviceAttributes() {
    VantrixManager* core = VantrixManager::Instance();
    if (!core) return;
    auto capability = core->GetProperty<DeviceCapabilityProperty>();
    const std::string text = capability ? capability->TrimmedDeviceAttributesString() : std::string();
    // The last argument switches exceptions off: an empty or broken text gives a discarded value,
    // and the flags keep the values they had.
    const nlohmann::json attributes = nlohmann::json::parse(text, nullptr, false);
    if (attributes.is_discarded() || !attributes.is_object()) return;
    auto transformation = attributes.find("calibrationTransformation");
    if (transformation == attributes.end() || !transformation->is_object()) return;
    auto flag = [&](const char* key) -> std::string {
        auto it = transformation->find(key);
        return it != transformation->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Rotation and translation apply unless the text says "false", while the other two flags need
    // an explicit "true". Only JSON strings are read, so a bare true or false counts as not given.
    useRotation_ = flag("useRotation") != "false";
    useTranslation_ = flag("useTranslation") != "false";
    isDepthIntrinsicsFromColor_ = flag("isDepthIntrinsicsFromColor") == "true";
    useAutoCalibIntrinsics_ = flag("useAutoCalibIntrinsics") == "true";
}

// Fills the cache for the cameras and sizes on offer, so that a later load for one of them needs
// no resource text. Each round replaces calibrationSettings_, so the calibration of the current
// configuration is set aside first and put back at the end.
void VantrixTofManager::LoadAllDepthSettings() {
    auto remembered = CalibrationSettings();
    configurations_ = GetProperty<CameraConfigurationsProperty>();
    if (configurations_ && configurations_->configurations) {
        std::set<std::string> prepared;
        // A copy: loading may read the list again.
        const auto list = *configurations_->configurations;
        for (const auto& configuration : list) {
            if (!configuration) continue;
            const std::string cameraId = configuration->cameraId.value_or("");
            const std::string text = cameraId + " " + std::to_string(configuration->width) + "x" +
                                     std::to_string(configuration->height) + " " +
                                     (configuration->isDepthPrivate ? "True" : "False");
            // Configurations that differ only in, say, name or frame rate share a calibration, so
            // each camera, size and privacy flag is loaded once.
            if (!prepared.insert(text).second) continue;
            LoadSettings(cameraId, configuration->height, configuration->width, false);
        }
    }
    calibrationSettings_ = remembered;
}

std::shared_ptr<CalibrationSettingsProperty> VantrixTofManager::LoadSettings() {
    // These values hold when the current configuration cannot be read; an exception from the read
    // simply leaves them in place.
    std::int32_t width = 320, height = 240;
    std::string cameraId = "0";
    try {
        if (auto current = GetProperty<CameraConfigurationProperty>(std::make_shared<CameraConfigurationProperty>())) {
            width = current->width;
            height = current->height;
            cameraId = current->cameraId.value_or("");
        }
    } catch (const std::exception&) {
    }
    return LoadSettings(cameraId, height, width, true);
}

std::shared_ptr<CalibrationSettingsProperty> VantrixTofManager::LoadSettings(const std::string& depth_id,
                                                                             std::int32_t depth_h,
                                                                             std::int32_t depth_w,
                                                                             bool reportFailure) {
    // The colour camera comes from the first configuration with this depth id, and defaultColorId
    // serves when there is none. The colour size is the manager's default, to which the
    // calibration is scaled.
    std::string colorId = defaultColorId;
    if (auto configurations = Configurations(); configurations && configurations->configurations) {
        for (const auto& configuration : *configurations->configurations) {
            if (configuration && configuration->cameraId == depth_id) {
                colorId = configuration->colorCameraId.value_or("");
                break;
            }
        }
    }
    return LoadSettings(colorId, defaultColorHeight, defaultColorWidth, depth_id, depth_h, depth_w, reportFailure);
}

// Tries the cache, then the resources, then the built-in text. Each way sets calibrationSettings_
// and its status and raises CalibrationSettingsLoaded. CalibrationSettingsFailed is not raised on
// a cache hit, even if the cached entry came from the built-in text.
std::shared_ptr<CalibrationSettingsProperty> VantrixTofManager::LoadSettings(
    const std::string& color_cameraId, std::int32_t color_h, std::int32_t color_w,
    const std::string& depth_cameraId, std::int32_t depth_h, std::int32_t depth_w, bool reportFailure) {
    // An empty id becomes "0", so both spellings share one cache entry.
    const std::string colorId = color_cameraId.empty() ? "0" : color_cameraId;
    const std::string depthId = depth_cameraId.empty() ? "0" : depth_cameraId;
    const std::string key = CalibrationKey(depth_h, depth_w, color_h, color_w, colorId, depthId);

    if (auto cached = loadedSettings_.find(key); cached != loadedSettings_.end()) {
        // A copy, which stays valid if something called below changes the cache.
        const PreparedSettings entry = cached->second;
        calibrationSettings_ = entry.settings;
        Debug("using previously loaded settings for " + key + " : " + calibrationSettings_->ToString());
        // The write is forced only for an entry from automatic calibration at the requested colour
        // size; otherwise the device's useAutoCalibIntrinsics flag decides.
        SetDeviceParameters(entry.isFromAutoCalib &&
                            entry.status == CalibrationSettingsStatusType::LoadedWithRequestedColorResolution);
        calibrationSettingsStatus_ = entry.status;
        CalibrationSettingsLoaded(calibrationSettings_);
        return calibrationSettings_;
    }
    if (!LoadSettingsFromResources(key, reportFailure, depth_w, depth_h, color_w, color_h, depthId, colorId)) {
        calibrationSettingsStatus_ = CalibrationSettingsStatusType::BasicCalibration;
        // The built-in text goes through the same scaling as a resource text, but outside any
        // handler here, so a text that does not parse throws to the caller.
        ParseSettingsString(fallbackSettings_, depth_w, depth_h, color_w, color_h, depthId);
        loadedSettings_[key] = {calibrationSettings_, CalibrationSettingsStatusType::BasicCalibration, false};
        Debug("loaded fallback settings for " + key + ": " + fallbackSettings_);
        // The cache holds the same object, so its entry carries this flag too.
        calibrationSettings_->isCalibrated = false;
        if (reportFailure) CalibrationSettingsFailed(color_w, color_h, depth_w, depth_h);
        CalibrationSettingsLoaded(calibrationSettings_);
    }
    return calibrationSettings_;
}

bool VantrixTofManager::LoadSettingsFromResources(const std::string& key, bool reportFailure,
                                                  std::int32_t depth_w, std::int32_t depth_h,
                                                  std::int32_t color_w, std::int32_t color_h,
                                                  const std::string& depthId, const std::string& colorId) {
    VantrixManager* core = VantrixManager::Instance();
    auto capability = core ? core->GetProperty<DeviceCapabilityProperty>() : nullptr;
    const std::string modelGroup = capability ? capability->modelGroupName.value_or("") : std::string();
    // Without a usable model group there is no resource folder: the built-in text serves.
    if (!IsFolderName(modelGroup)) return false;
    try {
        const std::string folder = std::string(kCalibrationFolder) + modelGroup;
        const std::string path = folder + "/" + key;
        Debug("Loading calibration from " + path);
        // The search goes from close to loose: the exact key, then the same cameras with a
        // 1280x720 colour picture, then the first text in the folder for this depth camera and
        // size. The colour side may differ because ParseSettingsString scales it.
        std::optional<std::string> text = Engine::Resources::LoadText(path);
        if (!text)
            text = Engine::Resources::LoadText(folder + "/" + CalibrationKey(depth_h, depth_w, 720, 1280, colorId, depthId));
        if (!text) {
            // Another colour camera or size, but exactly this depth camera and size.
            for (const Engine::TextAsset& asset : Engine::Resources::LoadAllText(folder)) {
                if (KeyMatchesDepth(asset.name, depthId, depth_w, depth_h)) {
                    text = asset.text;
                    break;
                }
            }
        }
        if (!text) return false;
        // True means that the text was made for the requested colour size, false that its colour
        // intrinsics were scaled. Both results are used and cached; the status and the failure
        // event are what differs.
        if (ParseSettingsString(*text, depth_w, depth_h, color_w, color_h, depthId)) {
            calibrationSettingsStatus_ = CalibrationSettingsStatusType::LoadedWithRequestedColorResolution;
            loadedSettings_[key] = {calibrationSettings_, calibrationSettingsStatus_, false};
            Debug("loaded settings for " + key + ": " + *text);
        } else {
            calibrationSettingsStatus_ = CalibrationSettingsStatusType::LoadedWithDefaultColorResolution;
            loadedSettings_[key] = {calibrationSettings_, calibrationSettingsStatus_, false};
            if (reportFailure) CalibrationSettingsFailed(color_w, color_h, depth_w, depth_h);
            Debug("loaded default settings for " + key + ": " + *text);
        }
        SetDeviceParameters(false);
        calibrationSettings_->isCalibrated = false;
        CalibrationSettingsLoaded(calibrationSettings_);
        return true;
    } catch (const std::exception& e) {
        // A text that does not parse ends up here as well, and the false result sends LoadSettings
        // to the built-in text.
        Debug("failed to load settings for " + key + " from Resources");
        Debug(std::string("reason was ") + e.what());
        return false;
    }
}

// Reads colour intrinsics (parts 0 to 3), depth intrinsics (4 to 7), rotation (8 to 16),
// translation (17 to 19) and the colour size they were made for (20 and 21), then scales the
// colour side to the target size. The depth intrinsics are not scaled. calibrationSettings_ is
// replaced only at the end, so a text that throws leaves the former calibration in place.
bool VantrixTofManager::ParseSettingsString(const std::string& inputText, std::int32_t depthWidth,
                                            std::int32_t depthHeight, std::int32_t targetColorWidth,
                                            std::int32_t targetColorHeight, const std::string& depthId) {
    const std::vector<std::string_view> parts = SplitAtCommas(inputText);
    if (parts.size() < 20)
        throw std::invalid_argument("the given text must have 20 floats separated by commas then 2 ints");
    std::int32_t width = defaultColorWidth, height = defaultColorHeight;
    // With 20 or 21 parts there is no complete colour size, and the numbers are taken to hold for
    // the manager's default size.
    if (parts.size() >= 22) {
        width = ParseInt(parts[20]);
        height = ParseInt(parts[21]);
    }
    // Both values are divisors in the scaling below.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("the calibration's colour size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is not a picture size");
    InternalParameter c{ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]), ParseFloat(parts[3])};
    InternalParameter d{ParseFloat(parts[4]), ParseFloat(parts[5]), ParseFloat(parts[6]), ParseFloat(parts[7])};
    // Works in the text's own colour size and has to come before the scaling, which then also
    // covers a principal point replaced here.
    CalculateIntrinsics(depthWidth, depthHeight, depthId, width, height, c, d);

    auto settings = std::make_shared<CalibrationSettingsProperty>();
    settings->colorWidth = targetColorWidth;
    settings->colorHeight = targetColorHeight;
    settings->depthWidth = depthWidth;
    settings->depthHeight = depthHeight;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const auto targetW = static_cast<float>(targetColorWidth), targetH = static_cast<float>(targetColorHeight);
    // Both focal lengths follow the height ratio; each product is taken before the division.
    settings->c.fx = c.fx * targetH / h;
    // From 1280x720 to 1920x1080 an fy of 900 becomes 900 * 1080 / 720 = 1350, and a cx of 640
    // becomes 640 * 1920 / 1280 = 960.
    settings->c.fy = c.fy * targetH / h;
    settings->c.cx = c.cx * targetW / w;
    settings->c.cy = c.cy * targetH / h;
    settings->d = d;
    // With rotation switched off the cameras count as parallel. The nine numbers are then not
    // parsed, so a fault in them goes unnoticed.
    if (useRotation_) {
        settings->R = Matrix{ParseFloat(parts[8]),  ParseFloat(parts[9]),  ParseFloat(parts[10]),
                             ParseFloat(parts[11]), ParseFloat(parts[12]), ParseFloat(parts[13]),
                             ParseFloat(parts[14]), ParseFloat(parts[15]), ParseFloat(parts[16])};
    } else {
        settings->R = Matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    }
    if (useTranslation_) {
        settings->T = Vector{ParseFloat(parts[17]), ParseFloat(parts[18]), ParseFloat(parts[19])};
    } else {
        settings->T = Vector{0, 0, 0};
    }
    calibrationSettings_ = settings;
    // Compares the size the text was made for; the record itself has the target size either way.
    return height == targetColorHeight && width == targetColorWidth;
}

void VantrixTofManager::CalculateIntrinsics(std::int32_t depthWidth, std::int32_t depthHeight,
                                            const std::string& depthId, std::int32_t colorWidth,
                                            std::int32_t colorHeight, InternalParameter& c, InternalParameter& d) {
    // With neither rotation nor translation in use, the principal points no longer come from the
    // text: depth takes that of the listed configuration with the same camera and size, colour
    // takes the picture's centre. If no configuration matches, both stay as the text has them.
    if (!useRotation_ && !useTranslation_) {
        auto configurations = Configurations();
        if (configurations && configurations->configurations) {
            for (const auto& configuration : *configurations->configurations) {
                if (!configuration || configuration->width != depthWidth || configuration->height != depthHeight ||
                    configuration->cameraId != depthId)
                    continue;
                const double hw = depthWidth * 0.5, hh = depthHeight * 0.5;
                const float cx = configuration->intrinsics ? configuration->intrinsics->cx : 0.0f;
                const float cy = configuration->intrinsics ? configuration->intrinsics->cy : 0.0f;
                // A principal point more than 50 pixels off the centre is replaced by the centre.
                // At 320x240 the centre is 160, 120, so cx may lie from 110 to 210 and cy from 70
                // to 170. Missing intrinsics count as 0, 0 and at that size give the centre too.
                if (cx < hw - 50 || cx > hw + 50 || cy < hh - 50 || cy > hh + 50) {
                    d.cx = static_cast<float>(hw);
                    d.cy = static_cast<float>(hh);
                } else {
                    d.cx = cx;
                    d.cy = cy;
                }
                c.cx = static_cast<float>(colorWidth / 2);
                c.cy = static_cast<float>(colorHeight / 2);
                break;
            }
        }
    }
    if (isDepthIntrinsicsFromColor_) {
        // Both focal lengths take the width ratio, which keeps their proportion: a colour fx of
        // 1000 at width 1280 becomes 1000 * 320 / 1280 = 250 at depth width 320.
        d.fx = c.fx * static_cast<float>(depthWidth) / static_cast<float>(colorWidth);
        d.fy = c.fy * static_cast<float>(depthWidth) / static_cast<float>(colorWidth);
    }
}

// Sends the depth intrinsics of the current calibration to the framework, if the device attributes
// ask for it or the caller forces it. calibrationSettings_ must be set by then.
void VantrixTofManager::SetDeviceParameters(bool forceWrite) {
    if (!useAutoCalibIntrinsics_ && !forceWrite) return;
    try {
        auto configuration = GetProperty<Camera2ConfigurationProperty>();
        auto intrinsics = std::make_shared<Camera2IntrinsicsProperty>();
        intrinsics->fx = calibrationSettings_->d.fx;
        intrinsics->fy = calibrationSettings_->d.fy;
        intrinsics->cx = calibrationSettings_->d.cx;
        intrinsics->cy = calibrationSettings_->d.cy;
        // A calibration text has no distortion values, so the five coefficients are carried over
        // from the current configuration; without this the write would send them as 0.
        if (configuration && configuration->intrinsics) {
            intrinsics->k1 = configuration->intrinsics->k1;
            intrinsics->k2 = configuration->intrinsics->k2;
            intrinsics->k3 = configuration->intrinsics->k3;
            intrinsics->p1 = configuration->intrinsics->p1;
            intrinsics->p2 = configuration->intrinsics->p2;
        }
        Instance()->SetProperty(intrinsics);
    } catch (const std::exception& e) {
        // A refused write is only logged, so the loading that called this goes on with its
        // calibration.
        ManagerLog::Write(LogLevel::Warn, std::string(e.what()) + Utils::StackTrace(e));
    }
}

}  // namespace Vantrix::V0::Tof
