#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "engine/core/Published.h"
#include "engine/runtime/Event.h"
#include "engine/scene/FieldList.h"
#include "sdk/plane/PlaneData.h"
#include "sdk/plane/PlaneProperties.h"
#include "sdk/streams/StreamManager.h"

namespace Vantrix::V0::Plane {

class VantrixPlaneManager;
using PlaneStreamStartedEvent =
    Engine::Event<void(VantrixPlaneManager* sender, std::shared_ptr<AlgorithmConfigProperty> config)>;

// The plane stream "vantrix_plane_camera2_stream" (recordings on "player_plane_stream") on the
// shared scene-stream frame (StreamManager): the framework looks for planes around up to eight
// seed regions, its list of algorithm configurations; every frame carries one plane per entry,
// parsed into PlaneData. The manager keeps no copy of the list: it reads it back for every
// change. Every start of the live stream clears the list; OnStreamStarted passes the
// configuration given to StartStream (none after playback), so that listeners send theirs again.
//
// Threads as StreamManager; the list operations run on the main thread only. While paused by the
// SDK and not playing, the list cannot be read: AddPlane and RemovePlane then do nothing.
class VantrixPlaneManager
    : public StreamManager<VantrixPlaneManager, std::shared_ptr<AlgorithmConfigProperty>, PlaneStreamStartedEvent> {
public:
    static constexpr std::string_view StreamKey = "vantrix_plane_camera2_stream";
    static constexpr std::string_view StreamPlayerKey = "player_plane_stream";
    static constexpr std::size_t MaxPlanes = 8;

    using PlaneAddedEventHandler = Engine::Delegate<void(int)>;
    using PlaneRemovedEventHandler = Engine::Delegate<void(int)>;
    // Class-wide: the index of the configuration added or removed (main thread).
    static inline Engine::Event<void(int)> OnPlaneAdded;
    static inline Engine::Event<void(int)> OnPlaneRemoved;
    void PlaneAdded(PlaneAddedEventHandler h) { OnPlaneAdded.Add(std::move(h)); }
    void RemovePlaneAdded(const PlaneAddedEventHandler& h) { OnPlaneAdded.Remove(h); }
    void PlaneRemoved(PlaneRemovedEventHandler h) { OnPlaneRemoved.Add(std::move(h)); }
    void RemovePlaneRemoved(const PlaneRemovedEventHandler& h) { OnPlaneRemoved.Remove(h); }

    static void DeclareFields(Engine::FieldList<VantrixPlaneManager>& f);

    std::string_view Version() const;
    std::shared_ptr<const Plane::PlaneData> PlaneData() const { return data_.load(); }

    // Appends a configuration with all fields 0 (nothing when the list holds 8) and raises
    // OnPlaneAdded with its index.
    void AddPlane();
    // Removes entry idx (later ones move down) and raises OnPlaneRemoved; an index out of range
    // is ignored.
    void RemovePlane(int idx);
    // Writes an empty list; no event.
    void ClearPlanes();

    // The list is read with a 4,096-byte buffer.
    template <class P>
    static constexpr std::size_t DefaultBufferSize() {
        return std::is_same_v<P, AlgorithmConfigsProperty> ? 4096 : Quillbex::Stream::DefaultPropertyBufferSize;
    }

protected:
    void ParseChannel(const Quillbex::RawData& raw) override;
    void ReadPlaybackProbe(Quillbex::Stream& player) override;
    // Clears the list, then writes the start's configuration under the single-entry key.
    void BeforeStart(const std::shared_ptr<AlgorithmConfigProperty>& config) override;
    bool ReadyToAutoStart() override;

private:
    std::shared_ptr<AlgorithmConfigsProperty> ReadList();

    Engine::Published<const Plane::PlaneData> data_;
};

}  // namespace Vantrix::V0::Plane
