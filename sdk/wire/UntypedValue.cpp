/*
 * Both constructors fill the handle that Get() dereferences: nil needs no zone, while a clone owns
 * one for its contents.
 */
#include "sdk/wire/UntypedValue.h"

namespace Vantrix::V0::Wire {

UntypedValue::UntypedValue()
    : handle_(std::make_shared<const msgpack::object_handle>(
          msgpack::object(), msgpack::unique_ptr<msgpack::zone>())) {}

UntypedValue::UntypedValue(const msgpack::object& value)
    : handle_(std::make_shared<const msgpack::object_handle>(msgpack::clone(value))) {}

}  // namespace Vantrix::V0::Wire
