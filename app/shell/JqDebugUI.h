#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Common {

// The on-screen debug text of the effect scenes: every line also goes to the console as
// "JqLog:" + line. The lines collect in text() and show in the Text element of its object. The
// most recently created component is the instance. Main thread.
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
    void Show();
    std::string text_;
    Engine::Ref<Engine::Text> element_;
};

}  // namespace Common
