#include "platform/quillbex/ReplyWriter.h"

namespace Platform::Quillbex {

ReplyWriter& ReplyWriter::Object(const msgpack::object& value) {
    switch (value.type) {
        case msgpack::type::FLOAT32:
            return Float32(static_cast<float>(value.via.f64));
        case msgpack::type::FLOAT64:
            return Float64(value.via.f64);
        case msgpack::type::ARRAY:
            Array(value.via.array.size);
            for (std::uint32_t i = 0; i < value.via.array.size; ++i) Object(value.via.array.ptr[i]);
            return *this;
        case msgpack::type::MAP:
            Map(value.via.map.size);
            for (std::uint32_t i = 0; i < value.via.map.size; ++i) {
                Object(value.via.map.ptr[i].key);
                Object(value.via.map.ptr[i].val);
            }
            return *this;
        default:
            packer_.pack(value);
            return *this;
    }
}

}  // namespace Platform::Quillbex
