/*
 * Finds the named scene object, offers the message to its receiver components and reports whether
 * one took it.
 */
#include "app/shell/NativeMessages.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"

namespace Common {

bool NativeMessages::Deliver(std::string_view object, std::string_view method,
                             std::string_view text) {
    Engine::GameObject* target = Engine::GameObject::Find(object);
    bool taken = false;
    // The call stands left of ||, so receivers after the first taker still get the message;
    // swapping the operands would skip them.
    if (target)
        for (auto* receiver : target->GetComponents<INativeMessageReceiver>())
            taken = receiver->OnNativeMessage(method, text) || taken;
    if (!taken)
        Engine::Console::LogWarning("SendMessage: no receiver for " + std::string(object) + "." +
                                    std::string(method) + ": the message is lost");
    return taken;
}

}  // namespace Common
