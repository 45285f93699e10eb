// Fuzz target of scene and template files: a description or a refusal that says why, never a
// crash. (No component type is registered here, so the checks stop at a component's type.)
#include <cstdint>
#include <string_view>

#include "engine/scene/SceneDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Engine::ObjectDescription> objects;
    Engine::ObjectDescription object;
    std::string error;
    if (!Engine::SceneDescription::ParseScene(text, "fuzz.json", objects, error) && error.empty())
        __builtin_trap();
    error.clear();
    if (!Engine::SceneDescription::ParseTemplate(text, "fuzz.json", object, error) && error.empty())
        __builtin_trap();
    return 0;
}
