/*
 * Maps a key's name to its code, by table for special keys and by arithmetic for letters and
 * digits; matching is case-sensitive.
 */
#include "engine/input/KeyCode.h"

#include <string>

namespace Engine {

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    struct Named {
        std::string_view name;
        KeyCode key;
    };
    static constexpr Named kNamed[] = {
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},       {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},         {"Delete", KeyCode::Delete},
        {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"Menu", KeyCode::Menu},
    };
    for (const Named& n : kNamed)
        if (n.name == name) return n.key;
    // Needs A to Z consecutive in the enum: "C" gives A + 2. The size test comes first, so an
    // empty name is never indexed.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    // "Alpha7" gives Alpha0 + 7; a bare "7" is unknown.
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    return std::nullopt;
}

}  // namespace Engine
