#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/Event.h"
#include "engine/scene/FieldList.h"
#include "sdk/core/IStreamStoppable.h"
#include "sdk/core/Singleton.h"
#include "sdk/markrecog/MarkRecogTypes.h"
#include "sdk/markrecog/ResultProperty.h"
#include "sdk/markrecog/ZvkRuntime.h"

namespace Vantrix::V0::MarkRecog {

// The SDK's mark recognition component: a scene singleton that opens the drawn-mark network
// when it starts and scores the pictures handed to it in a ResultProperty. A failed start drops
// the runtime for good (no retry) and raises OnInitZvkEvent with the status's name. On an app
// pause the local model file is deleted (the network stays loaded) and on return restored.
// Main thread only.
class VantrixMarkRecogManager : public Singleton<VantrixMarkRecogManager>, public IStreamStoppable {
public:
    using OnInitZvkEventEventHandler = Engine::Event<void(const std::string&)>::Handler;
    // Class-wide, raised once on the main thread when initialisation failed.
    static inline Engine::Event<void(const std::string&)> OnInitZvkEvent;

    static void DeclareFields(Engine::FieldList<VantrixMarkRecogManager>& f) { (void)f; }

    // The runtime; none before the start and after a failed initialisation.
    std::unique_ptr<ZvkRuntime> runtime;

    // Instance forwarders of the class-wide event.
    void onInitZvkEvent(OnInitZvkEventEventHandler h) { OnInitZvkEvent.Add(std::move(h)); }
    void RemoveOnInitZvkEvent(const OnInitZvkEventEventHandler& h) { OnInitZvkEvent.Remove(h); }

    // Scores value->image into value->levels when there is a runtime and an image; a picture
    // without a stroke leaves none. Returns `value` in every case. Runtime failures throw
    // Zorvik::NCSWrapException to the caller.
    template <class T>
    std::shared_ptr<T> GetProperty(std::shared_ptr<T> value) {
        static_assert(std::is_same_v<T, ResultProperty>, "the mark recognition manager answers ResultProperty");
        if (value && runtime && value->image) value->levels = runtime->Exec(value->image);
        return value;
    }

    std::string_view Version() const { return ComponentVersion; }
    void PauseStream() override {}
    void UnpauseStream() override {}
    // Frees the network and deletes the local model file (once).
    void Dispose() override;

    // A runtime of the caller's before the start (tests: another binding); Start then uses it.
    void UseRuntime(std::unique_ptr<ZvkRuntime> r) { pending_ = std::move(r); }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    std::unique_ptr<ZvkRuntime> pending_;
};

}  // namespace Vantrix::V0::MarkRecog
