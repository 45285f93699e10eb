// Fuzz target of the text decoding of FileUtil::ReadTextFile: any bytes decode or are refused;
// UTF-16 text that decodes gives UTF-8 no longer than 3 bytes per 2-byte unit.
#include <cstdint>
#include <string_view>

#include "app/shell/FileUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto text = Common::FileUtil::DecodeText(bytes);
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (!utf16 && !text) __builtin_trap();
    if (utf16 && text && text->size() > (size / 2) * 3) __builtin_trap();
    return 0;
}
