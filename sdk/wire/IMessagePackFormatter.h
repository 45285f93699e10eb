#pragma once

#include <msgpack.hpp>

#include "sdk/wire/MessagePackWriter.h"

namespace Vantrix::V0::Wire {

// Base of every codec, so that resolvers can hand codecs of any type through one pointer.
class IFormatterBase {
public:
    virtual ~IFormatterBase() = default;
};

// The codec of one type T: writes a value at the end of a growing buffer and reads one parsed
// MessagePack value back. Codecs are created once per type and then shared by every thread;
// they hold only tables built in their constructor. Both directions throw
// MessagePackSerializationException on failure.
template <class T>
class IMessagePackFormatter : public IFormatterBase {
public:
    virtual void Serialize(MessagePackWriter& writer, const T& value) const = 0;
    virtual T Deserialize(const msgpack::object& value) const = 0;
};

}  // namespace Vantrix::V0::Wire
