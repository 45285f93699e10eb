/*
 * Keeps the device capability, run mode, orientations and camera pose that a client writes, and
 * answers them back on reading. The constructor gives each property a read and a write handler
 * that share the object's fields, so the values belong to one stream object and a new one starts
 * from the defaults. Writes need no particular order, and a read before the first write answers
 * with the defaults.
 */
#include "platform/quillbex/CoreStreamKind.h"

#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {

void CoreStreamKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key),
                      [](std::string_view) { return std::make_unique<CoreStreamKind>(); });
}

CoreStreamKind::CoreStreamKind() {
    properties_.Add(
        "kVantrixDeviceCapabilityKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            // Until a capability is written, the read answers a record with the four fields below
            // at empty values instead of failing.
            if (capability_) {
                reply.Object(capability_->get());
                return;
            }
            reply.Map(4)
                .Key("isQualcommSupports").Bool(false)
                .Key("deviceAttributesString").String("")
                .Key("modelName").String("")
                .Key("modelGroupName").String("");
        },
        [this](const PropertyRequest& value) {
            if (!value.IsMap())
                throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "device capability must be a map");
            // An unpacked object does not know its encoded length, so it is packed once more just
            // to be measured. Exactly 16192 bytes still pass. The check comes before the
            // assignment, so a record that is too large leaves the stored one as it was.
            msgpack::sbuffer size;
            msgpack::pack(size, value.Value());
            if (size.size() > MaxCapabilityBytes)
                throw FrameworkError(QUILLBEX_CAUSE_RESOURCE_EXHAUSTED,
                                     "device capability larger than 16192 bytes");
            capability_ = msgpack::clone(value.Value());
        });
    properties_.Add(
        "kVantrixRuntimeSettingsKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(1).Key("runMode").Int(runMode_);
        },
        [this](const PropertyRequest& value) { runMode_ = value.Int("runMode").value_or(0); });
    properties_.Add(
        "kVantrixDeviceOrientationsKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(2)
                .Key("deviceOrientation").Int(deviceOrientation_)
                .Key("screenOrientation").Int(screenOrientation_);
        },
        [this](const PropertyRequest& value) {
            // A field missing from the request resets its orientation to 0; it does not keep the
            // earlier value, unlike the pose below.
            deviceOrientation_ = value.Int("deviceOrientation").value_or(0);
            screenOrientation_ = value.Int("screenOrientation").value_or(0);
        });
    properties_.Add(
        "kVantrixCameraPoseKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            // Map(3) opens the value of "position", so its three pairs must follow at once, before
            // "rotation" continues the outer map.
            reply.Map(2).Key("position").Map(3);
            reply.Key("x").Float32(position_[0]).Key("y").Float32(position_[1]).Key("z").Float32(position_[2]);
            reply.Key("rotation").Map(4);
            reply.Key("x").Float32(rotation_[0]).Key("y").Float32(rotation_[1])
                .Key("z").Float32(rotation_[2]).Key("w").Float32(rotation_[3]);
        },
        [this](const PropertyRequest& value) {
            // Updates only what the request names. Writing just position {y: 2} to a new stream
            // gives position (0, 2, 0) and leaves the rotation at (0, 0, 0, 1).
            auto read = [](const msgpack::object* map, const char* const* names, float* out, int n) {
                if (!map || map->type != msgpack::type::MAP) return;
                PropertyRequest nested(*map);
                for (int i = 0; i < n; ++i)
                    if (auto v = nested.Float(names[i])) out[i] = static_cast<float>(*v);
            };
            static const char* const kXyz[] = {"x", "y", "z"};
            static const char* const kXyzw[] = {"x", "y", "z", "w"};
            read(value.Find("position"), kXyz, position_, 3);
            read(value.Find("rotation"), kXyzw, rotation_, 4);
        });
}

}  // namespace Platform::Quillbex
