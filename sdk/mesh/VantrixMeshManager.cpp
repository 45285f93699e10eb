/*
 * Adds the mesh-specific steps to the shared stream manager: parsing, settings, form choice and
 * the write filter. On the main thread Update chooses the record form and leaves it in an atomic;
 * ParseChannel reads it, fills one of two objects, runs the pre-processors, publishes the result
 * and switches objects. ParseChannel also counts the frames that Update turns into a rate.
 */
#include "sdk/mesh/VantrixMeshManager.h"

#include "engine/runtime/Time.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/Utils.h"
#include "sdk/mesh/ComponentVersion.h"
#include "sdk/quillbex/FrameProperties.h"
#include "sdk/quillbex/StreamProperties.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Mesh {

void VantrixMeshManager::DeclareFields(Engine::FieldList<VantrixMeshManager>& f) {
    f.Field("autoStart", &VantrixMeshManager::autoStart);
    f.Field("meshReductionLevel", &VantrixMeshManager::meshReductionLevel);
    f.Field("resetTrianglePeriod", &VantrixMeshManager::resetTrianglePeriod);
}

std::string_view VantrixMeshManager::Version() const { return ComponentVersion::version; }

void VantrixMeshManager::MeshReductionLevel(int value) {
    meshReductionLevel = value;
    // The whole record is read first so that writing it back keeps the other setting,
    // resetTrianglePeriod, as the framework has it.
    if (auto config = GetProperty<AlgorithmConfigProperty>()) {
        config->meshReductionLevel = value;
        SetProperty(config);
    }
}

void VantrixMeshManager::ResetTrianglePeriod(int value) {
    resetTrianglePeriod = value;
    if (auto config = GetProperty<AlgorithmConfigProperty>()) {
        config->resetTrianglePeriod = value;
        SetProperty(config);
    }
}

// Playback selects the inline form only while the live stream is inactive. Besides Update, stream
// start and recording changes call this too, so that the form does not wait for the next Update.
void VantrixMeshManager::ChooseForm() {
    const bool multiNode = VantrixManager::Instance() &&
                           VantrixManager::Instance()->runtimeSettings->runMode == RunMode::MultiNode;
    inlineForm_.store(multiNode || (IsPlaying() && !IsStreamActive()) || recording_);
}

void VantrixMeshManager::Update() {
    ChooseForm();
    fromFpsMeasured_ += Engine::Time::unscaledDeltaTime();
    if (fromFpsMeasured_ >= 1.0f) {
        // The exchange takes and clears the count in one step, so a frame parsed at that moment
        // falls into this window or the next and is not lost. 30 frames in 1.2 seconds give 25.
        frameRate_ = static_cast<float>(frameCount_.exchange(0)) / fromFpsMeasured_;
        fromFpsMeasured_ = 0;
    }
}

// A record that fails to parse throws before the store and the switch: readers keep the previous
// mesh, and the next frame tries the same object again.
void VantrixMeshManager::ParseChannel(const Quillbex::RawData& raw) {
    const MeshData::Form form = inlineForm_.load() ? MeshData::Form::Inline : MeshData::Form::Referenced;
    std::shared_ptr<Mesh::MeshData>& target = useMeshDataA_ ? meshDataA_ : meshDataB_;
    if (!target)
        target = std::make_shared<Mesh::MeshData>(raw, form);
    else
        target->Update(raw, form);
    // The pre-processors rewrite the object before it is published, so that no reader sees it
    // half rewritten.
    preProcessors_.ForEach([&](IPreProcessMeshData& hook) {
        // The set holds copies, so the target keeps its parsed buffers until the hook has
        // returned.
        MeshDataSet set{target->verticesBuffer, target->trianglesBuffer, target->resetTriangle};
        MeshDataSet out = hook.ParseMeshData(std::move(set));
        target->resetTriangle = out.resetTriangle;
        target->verticesBuffer = std::move(out.vertexes);
        target->trianglesBuffer = std::move(out.triangles);
        target->trianglesCount = static_cast<int>(target->trianglesBuffer.size() / 3);
        target->verticesCount = static_cast<int>(target->verticesBuffer.size() / 3);
    });
    published_.store(target);
    useMeshDataA_ = !useMeshDataA_;
    ++frameCount_;
}

void VantrixMeshManager::ReadPlaybackProbe(Quillbex::Stream& player) { player.GetProperty<AlgorithmConfigProperty>(); }

void VantrixMeshManager::BeforeStart(const std::shared_ptr<AlgorithmConfigProperty>& configuration) {
    // Without a configuration nothing is written and the framework's own settings stand.
    if (configuration) SetProperty(configuration);
}

void VantrixMeshManager::RaiseStreamStarted(const std::shared_ptr<AlgorithmConfigProperty>& configuration) {
    ChooseForm();
    Base::RaiseStreamStarted(configuration);
}

bool VantrixMeshManager::FilterWrite(const Quillbex::IBaseProperty& value) {
    if (dynamic_cast<const Quillbex::FrameRateProperty*>(&value)) return false;
    if (const auto* record = dynamic_cast<const Quillbex::RecordProperty*>(&value)) {
        // A recording change is refused outright while the stream is paused, before the rate or
        // the form is touched.
        if (!Streams().IsUnPaused()) return false;
        auto rate = std::make_shared<Quillbex::FrameRateProperty>();
        rate->Num = record->Enabled ? 30 : 1;
        // Goes straight to the live stream, since this filter turns frame-rate records away.
        if (std::shared_ptr<Quillbex::Stream> stream = Streams().Live()) stream->SetProperty(rate);
        recording_ = record->Enabled;
        ChooseForm();
    }
    return true;
}

void VantrixMeshManager::LogCallbackFailure(const std::exception& e) {
    const std::string text = Utils::DescribeException(e);
    SDKDebug::Log(text, LogType::Save);
    Debug(text);
}

// Holds auto start back until a ToF manager exists and its stream is active.
bool VantrixMeshManager::ReadyToAutoStart() {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    return tof && tof->IsStreamActive();
}

}  // namespace Vantrix::V0::Mesh
