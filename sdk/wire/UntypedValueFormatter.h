#pragma once

#include "sdk/wire/IMessagePackFormatter.h"
#include "sdk/wire/UntypedValue.h"

namespace Vantrix::V0::Wire {

// Writes an untyped value back as it was read (floats keep their width).
class UntypedValueFormatter final : public IMessagePackFormatter<UntypedValue> {
public:
    void Serialize(MessagePackWriter& writer, const UntypedValue& value) const override;
    UntypedValue Deserialize(const msgpack::object& value) const override;

    static void WriteObject(MessagePackWriter& writer, const msgpack::object& value);
};

}  // namespace Vantrix::V0::Wire
