/*
 * Delivers one physics message to an object's listeners, collecting references first and resolving
 * each just before its call.
 */
#include "engine/physics/PhysicsListener.h"

#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"

namespace Engine {

void PhysicsListener::Send(GameObject& object, const char* what,
                           const std::function<void(PhysicsListener&)>& call) {
    std::vector<Ref<Component>> listeners;
    for (auto* l : object.GetComponents<PhysicsListener>())
        if (auto* c = dynamic_cast<Component*>(l)) listeners.emplace_back(c);
    for (const auto& ref : listeners) {
        Component* c = ref.get();
        // Tested at call time, so a listener disabled by an earlier one is skipped too.
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            // Cannot be null: the collected components were all found through this interface.
            call(*dynamic_cast<PhysicsListener*>(c));
        } catch (const std::exception& e) {
            Console::LogError(std::string("Exception in ") + what + " of " + TypeName(typeid(*c)) +
                              " on \"" + c->gameObject().name() + "\": " + e.what());
        }
    }
}

}  // namespace Engine
