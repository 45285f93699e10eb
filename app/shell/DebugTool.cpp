/*
 * Turns the shared flag off, then asks for its own destruction.
 */
#include "app/shell/DebugTool.h"

namespace Common {

void DebugTool::Awake() {
    IsDubug = false;
    Engine::Object::Destroy(this);
}

}  // namespace Common
