#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Common {

// A ten-line debug box that disables itself when created, so it never draws; the static
// SetStr that effect and DA Dorira code calls changes nothing. Main thread.
class DebugUI : public Engine::Component {
public:
    static constexpr int kLines = 10;

    // The most recent one; none alive: a new object "DebugUI" with one.
    static DebugUI* Inst();
    static void SetStr(std::string_view text, int line) {
        (void)text;
        (void)line;
    }
    // Stores a line (0 to 9; others are ignored). Nothing shows them.
    void _SetStr(std::string_view text, int line);
    const std::array<std::string, kLines>& lines() const { return lines_; }

protected:
    void Awake() override;

private:
    std::array<std::string, kLines> lines_;
};

}  // namespace Common
