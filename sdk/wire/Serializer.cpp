#include "sdk/wire/Serializer.h"

#include <charconv>
#include <cstdio>

namespace Vantrix::V0 {

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void AppendBase64(std::string& out, const unsigned char* data, std::size_t size) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.push_back('"');
    for (std::size_t i = 0; i < size; i += 3) {
        const std::uint32_t chunk = (data[i] << 16) | (i + 1 < size ? data[i + 1] << 8 : 0) |
                                    (i + 2 < size ? data[i + 2] : 0);
        out.push_back(alphabet[(chunk >> 18) & 63]);
        out.push_back(alphabet[(chunk >> 12) & 63]);
        out.push_back(i + 1 < size ? alphabet[(chunk >> 6) & 63] : '=');
        out.push_back(i + 2 < size ? alphabet[chunk & 63] : '=');
    }
    out.push_back('"');
}

template <class F>
void AppendNumber(std::string& out, F value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    out.append(text, result.ptr);
}

void AppendJson(std::string& out, const msgpack::object& value) {
    switch (value.type) {
        case msgpack::type::NIL:
            out += "null";
            break;
        case msgpack::type::BOOLEAN:
            out += value.via.boolean ? "true" : "false";
            break;
        case msgpack::type::POSITIVE_INTEGER:
            AppendNumber(out, value.via.u64);
            break;
        case msgpack::type::NEGATIVE_INTEGER:
            AppendNumber(out, value.via.i64);
            break;
        case msgpack::type::FLOAT32:
            AppendNumber(out, static_cast<float>(value.via.f64));
            break;
        case msgpack::type::FLOAT64:
            AppendNumber(out, value.via.f64);
            break;
        case msgpack::type::STR:
            AppendJsonString(out, std::string_view(value.via.str.ptr, value.via.str.size));
            break;
        case msgpack::type::BIN:
            AppendBase64(out, reinterpret_cast<const unsigned char*>(value.via.bin.ptr),
                         value.via.bin.size);
            break;
        case msgpack::type::ARRAY:
            out.push_back('[');
            for (std::uint32_t i = 0; i < value.via.array.size; ++i) {
                if (i) out.push_back(',');
                AppendJson(out, value.via.array.ptr[i]);
            }
            out.push_back(']');
            break;
        case msgpack::type::MAP:
            out.push_back('{');
            for (std::uint32_t i = 0; i < value.via.map.size; ++i) {
                if (i) out.push_back(',');
                const msgpack::object& key = value.via.map.ptr[i].key;
                if (key.type == msgpack::type::STR) {
                    AppendJson(out, key);
                } else {
                    std::string inner;
                    AppendJson(inner, key);
                    AppendJsonString(out, inner);
                }
                out.push_back(':');
                AppendJson(out, value.via.map.ptr[i].val);
            }
            out.push_back('}');
            break;
        case msgpack::type::EXT:
            out += "null";
            break;
    }
}

}  // namespace

Serializer& Serializer::Instance() {
    static Serializer instance;
    return instance;
}

std::string Serializer::ConvertToJson(std::span<const std::uint8_t> bytes) const {
    std::size_t consumed = 0;
    const msgpack::object_handle handle = Wire::MessagePackReader::ReadOne(bytes, consumed);
    std::string out;
    AppendJson(out, handle.get());
    return out;
}

}  // namespace Vantrix::V0
