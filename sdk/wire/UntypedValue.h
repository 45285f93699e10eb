#pragma once

#include <memory>
#include <msgpack.hpp>

namespace Vantrix::V0::Wire {

// Any MessagePack value, kept as parsed (the serializer's untyped object). Copies share the
// same immutable value.
class UntypedValue {
public:
    // nil.
    UntypedValue();
    // A deep copy of value, independent of the buffer it was parsed from.
    explicit UntypedValue(const msgpack::object& value);

    const msgpack::object& Get() const { return handle_->get(); }
    bool IsNil() const { return Get().type == msgpack::type::NIL; }

private:
    std::shared_ptr<const msgpack::object_handle> handle_;
};

}  // namespace Vantrix::V0::Wire
