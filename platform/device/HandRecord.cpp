/*
 * Turns a HandRecord into its fixed byte layout and back. Encode and Decode walk the fields in the
 * same order with a running offset, so a change to one must be made in the other.
 */
#include "platform/device/HandRecord.h"

#include <cstring>

namespace kvar::device {
namespace {

// Byte order of the record is little-endian; so is every host this builds for.
static_assert(sizeof(float) == 4);

// The type of the value decides how many bytes are written and how far the offset moves. There is
// no bounds check; the caller provides the room.
template <class T>
void Put(std::vector<uint8_t>& out, size_t& at, T value) {
    std::memcpy(out.data() + at, &value, sizeof(T));
    at += sizeof(T);
}
template <class T>
T Get(const std::vector<uint8_t>& in, size_t& at) {
    T value;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

}  // namespace

std::vector<uint8_t> HandRecord::Encode() const {
    // The fields fill it exactly: 4 + 2 * 19 * 12 + 2 * 15 * 4 + 4 = 584.
    std::vector<uint8_t> out(kBytes);
    size_t at = 0;
    Put(out, at, status);
    for (const auto* hand : {&left, &right})
        for (const auto& p : *hand)
            for (float v : p) Put(out, at, v);
    for (const auto* levels : {&leftLevels, &rightLevels})
        for (float v : *levels) Put(out, at, v);
    Put(out, at, processTimeUs);
    return out;
}

bool HandRecord::Decode(const std::vector<uint8_t>& bytes, HandRecord& out) {
    // Checked before anything is read: the reads below rely on it, and a refused record leaves out
    // untouched.
    if (bytes.size() != kBytes) return false;
    size_t at = 0;
    out.status = Get<int32_t>(bytes, at);
    for (auto* hand : {&out.left, &out.right})
        for (auto& p : *hand)
            for (float& v : p) v = Get<float>(bytes, at);
    for (auto* levels : {&out.leftLevels, &out.rightLevels})
        for (float& v : *levels) v = Get<float>(bytes, at);
    out.processTimeUs = Get<int32_t>(bytes, at);
    return true;
}

}  // namespace kvar::device
