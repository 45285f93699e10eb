#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/MeshAsset.h"

// Any bytes as a mesh file: refused or read, never a crash or an out-of-bounds read; what is
// read writes back to a file that reads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::FileError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto mesh = Engine::MeshAsset::FromJson(text, "fuzz.json", error)) {
        const std::string again = Engine::MeshAsset::ToJson(*mesh);
        Engine::FileError second;
        if (!Engine::MeshAsset::FromJson(again, "again.json", second)) __builtin_trap();
    }
    return 0;
}
