#pragma once

#include <cstdint>
#include <vector>

#include "platform/quillbex/FrameContent.h"

namespace Platform::Quillbex {

// One frame the stand-in produced; immutable once produced. Its bytes and type texts stay in
// place while the frame is held.
struct SimFrame {
    std::uintptr_t handle = 0;
    std::uintptr_t stream = 0;
    std::uint64_t sequenceNumber = 0;
    std::vector<ChannelContent> channels;
};

}  // namespace Platform::Quillbex
