#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "engine/core/Published.h"
#include "engine/scene/FieldList.h"
#include "sdk/mesh/IPreProcessMeshData.h"
#include "sdk/mesh/MeshData.h"
#include "sdk/mesh/MeshProperties.h"
#include "sdk/streams/PreProcessorList.h"
#include "sdk/streams/StreamManager.h"

namespace Vantrix::V0::Mesh {

// The mesh stream "vantrix_mesh_camera2_stream" (recordings on "player_mesh_stream") on the
// shared scene-stream frame (StreamManager): every frame's mesh goes into one of two MeshData
// objects written alternately, the registered pre-processors rewrite the published one, and the
// frame rate is measured. The reconstruction's reduction level and triangle reset period are
// set through its algorithm configuration.
//
// Threads: frames are parsed on the framework's thread; the published MeshData is rewritten by
// the frame after next, so a reader on another thread copies what it needs within one frame
// period (DynamicMesh does, in its OnFrameArrived handler). Which record form frames use
// (inline while recording, playing a recording or in the MultiNode run mode, else referenced)
// is decided on the main thread and handed to the framework's thread through an atomic.
class VantrixMeshManager
    : public StreamManager<VantrixMeshManager, std::shared_ptr<AlgorithmConfigProperty>> {
public:
    using Base = StreamManager<VantrixMeshManager, std::shared_ptr<AlgorithmConfigProperty>>;
    static constexpr std::string_view StreamKey = "vantrix_mesh_camera2_stream";
    static constexpr std::string_view StreamPlayerKey = "player_mesh_stream";

    static void DeclareFields(Engine::FieldList<VantrixMeshManager>& f);

    std::string_view Version() const;
    // The object written by the newest frame; none before the first.
    std::shared_ptr<const Mesh::MeshData> MeshData() const { return published_.load(); }
    // Frames per second, measured over about one second (main thread).
    float FrameRate() const { return frameRate_; }
    int MeshReductionLevel() const { return meshReductionLevel; }
    // Stores the value, then reads, changes and writes back the framework's configuration
    // (only the field changes when it cannot be read).
    void MeshReductionLevel(int value);
    int ResetTrianglePeriod() const { return resetTrianglePeriod; }
    void ResetTrianglePeriod(int value);
    void RegisterMeshPreProcessing(IPreProcessMeshData* preProcessMesh) { preProcessors_.Add(preProcessMesh); }
    void UnregisterMeshPreProcessing(IPreProcessMeshData* preProcessMesh) { preProcessors_.Remove(preProcessMesh); }

    // Editor-set.
    int meshReductionLevel = 0;
    int resetTrianglePeriod = 4;

    // Hides the live stream: the mesh manager's is private.
    using Base::StreamPlay;

protected:
    void Update() override;
    void ParseChannel(const Quillbex::RawData& raw) override;
    void ReadPlaybackProbe(Quillbex::Stream& player) override;
    void BeforeStart(const std::shared_ptr<AlgorithmConfigProperty>& configuration) override;
    void RaiseStreamStarted(const std::shared_ptr<AlgorithmConfigProperty>& configuration) override;
    // Frame-rate records are dropped; a recording record first sets the frame rate (30 while
    // recording, 1 otherwise).
    bool FilterWrite(const Quillbex::IBaseProperty& value) override;
    void LogCallbackFailure(const std::exception& e) override;
    bool ReadyToAutoStart() override;

private:
    using Base::Stream;
    void ChooseForm();

    std::shared_ptr<Mesh::MeshData> meshDataA_, meshDataB_;
    bool useMeshDataA_ = true;  // framework thread only
    Engine::Published<const Mesh::MeshData> published_;
    std::atomic<bool> inlineForm_{false};
    bool recording_ = false;
    std::atomic<int> frameCount_{0};
    float fromFpsMeasured_ = 0;
    float frameRate_ = 0;
    PreProcessorList<IPreProcessMeshData> preProcessors_;
};

}  // namespace Vantrix::V0::Mesh
