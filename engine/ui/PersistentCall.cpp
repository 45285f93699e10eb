/*
 * Maps method names to type-erased entries and looks a stored call up anew on each use. Resolves
 * and InvokeErased share Receiver, so both pick the same object and method.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/scene/GameObject.h"

namespace Engine {

std::map<std::string, std::vector<PersistentCallRegistry::Entry>>& PersistentCallRegistry::Entries() {
    // Built on first use, so registering during static initialisation does not depend on the order
    // of source files.
    static std::map<std::string, std::vector<Entry>> entries;
    return entries;
}

// The first fitting candidate wins, then the earliest registration. `entry` is set only on success
// and points into the registry's vector, so a later Register under that name may invalidate it.
Object* PersistentCallRegistry::Receiver(const PersistentCall& call, const Entry** entry) {
    Object* target = call.target.get();
    if (!target) return nullptr;
    auto it = Entries().find(call.method);
    if (it == Entries().end()) return nullptr;
    // The target itself, or (a scene object) the first of its components the method fits.
    std::vector<Object*> candidates{target};
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (Component* c : go->GetComponents<Component>()) candidates.push_back(c);
    for (Object* o : candidates)
        for (const Entry& e : it->second)
            if (e.matches(o)) {
                *entry = &e;
                return o;
            }
    return nullptr;
}

bool PersistentCallRegistry::Resolves(const PersistentCall& call) {
    const Entry* e = nullptr;
    return Receiver(call, &e) != nullptr;
}

bool PersistentCallRegistry::InvokeErased(const PersistentCall& call, std::type_index argsType,
                                          const void* args) {
    const Entry* e = nullptr;
    Object* receiver = Receiver(call, &e);
    return receiver && e->invoke(receiver, argsType, args, call.argument);
}

}  // namespace Engine
