#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/quillbex/FrameContent.h"
#include "platform/quillbex/FrameRecorder.h"
#include "platform/quillbex/PropertyTable.h"

namespace Platform::Quillbex {

// One kind of stream the framework can open by key (ToF, colour, hand, ...). The registry
// creates one instance per opened stream. The framework serialises every call into an
// instance (properties, start, stop, frame production) and makes none while a frame callback
// of the stream runs, so a kind needs no locking of its own.
class StreamKind {
public:
    virtual ~StreamKind() = default;

    // The stream's properties; a kind fills them in its constructor. Every stream also
    // answers "stream_key_property" and "stream_state_property".
    const PropertyTable& Properties() const { return properties_; }

    // The stream starts or stops delivering frames.
    virtual void Start() {}
    virtual void Stop() {}
    // The content of the next frame, on the stream's framework thread.
    virtual FrameContent ProduceFrame(const FrameRequest& request) = 0;
    // Time between frames when the stream runs on its own (not pumped).
    virtual std::uint64_t FramePeriodNs() const { return 33'333'333; }
    // A frame the framework announces on the stream (it produced it and hands it out next);
    // a running recording takes it.
    void Announced(const FrameContent& content) {
        if (recorder_) recorder_->Announced(content);
    }

    // A recording of the stream's frames runs (a kind whose frames point into its own memory
    // delivers them inline then, so that the recording holds the data).
    bool Recording() const { return recorder_ && recorder_->Recording(); }

protected:
    // Offers recording of the stream's frames through "record_property" (FrameRecorder):
    // `stream` names the recording's stream, `properties` what its player needs.
    void OfferRecording(std::string stream, std::function<nlohmann::json()> properties) {
        recorder_ = std::make_unique<FrameRecorder>(std::move(stream), std::move(properties));
        recorder_->AddProperty(properties_);
    }

    PropertyTable properties_;

private:
    std::unique_ptr<FrameRecorder> recorder_;
};

}  // namespace Platform::Quillbex
