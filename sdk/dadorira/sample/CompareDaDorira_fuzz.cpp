// Fuzz target of the device attribute text the depth comparison reads its invalid depth value
// from: a value (32001 when unreadable), never a crash.
#include <cstdint>
#include <string>

#include "sdk/dadorira/sample/CompareDaDorira.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)Vantrix::V0::DaDorira::Sample::CompareDaDorira::InvalidDepthOf(text);
    return 0;
}
