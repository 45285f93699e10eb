#include "app/shell/SpaceChecker.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "app/shell/AndroidJavaCall.h"
#include "engine/core/Console.h"

namespace Common {

bool SpaceChecker::HasEnoughSpace(std::string_view sizeText) {
    AndroidJavaCall* call = AndroidJavaCall::Inst();
    const std::int64_t free = call ? call->GetSurSpaceMB() : 0;
    Engine::Console::Log("file size byte = " + std::string(sizeText));
    std::int64_t size = 0;
    auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size()) {
        Engine::Console::Log("parse error");
        return true;
    }
    Engine::Console::Log("currentSpace = " + std::to_string(free));
    const float sizeMb = static_cast<float>(size) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
    char text[32];
    auto [textEnd, textEc] = std::to_chars(text, text + sizeof text, sizeMb);
    Engine::Console::Log("file size mb = " + std::string(text, textEc == std::errc() ? textEnd : text));
    return sizeMb < static_cast<float>(free);
}

}  // namespace Common
