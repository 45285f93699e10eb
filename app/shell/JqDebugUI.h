#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Common {

// The on-screen debug text of the effect scenes: every line also goes to the console as
// "JqLog:" + line. The lines collect in text() (the overlay's text element shows them once the
// engine's text element exists). The most recently created component is the instance. Main
// thread.
class JqDebugUI : public Engine::Component {
public:
    static JqDebugUI* Instance();

    // Console "JqLog:" + message; then, with an instance, its text is emptied when `clear` and
    // message + "\n" appended.
    static void Log(std::string_view message, bool clear = false);
    // Log("", true): the text holds one line end.
    static void Clear();

    const std::string& text() const { return text_; }

protected:
    void Awake() override;

private:
    std::string text_;
};

}  // namespace Common
