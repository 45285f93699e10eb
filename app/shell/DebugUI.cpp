/*
 * Makes each box the latest instance as it is created and disables it; line writes outside the
 * array's range are dropped.
 */
#include "app/shell/DebugUI.h"

#include "app/shell/LatestInstance.h"

namespace Common {

DebugUI* DebugUI::Inst() { return LatestInstance<DebugUI>::GetOrCreate("DebugUI"); }

void DebugUI::Awake() {
    LatestInstance<DebugUI>::Set(this);
    enabled(false);
}

void DebugUI::_SetStr(std::string_view text, int line) {
    if (line < 0 || line >= kLines) return;
    lines_[static_cast<std::size_t>(line)] = text;
}

}  // namespace Common
