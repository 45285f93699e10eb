/*
 * Keeps one map from behaviour name to factory for the whole program; Add fills it and Create runs
 * the factory found there.
 */
#include "engine/animation/StateBehaviourRegistry.h"

#include <map>

namespace Engine {
namespace {

// Built on first call, so registration can't come before the map exists. std::less<> lets find
// take a string_view directly.
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> table;
    return table;
}

}  // namespace

void StateBehaviourRegistry::Add(std::string name, Factory factory) {
    Table()[std::move(name)] = std::move(factory);
}

bool StateBehaviourRegistry::Contains(std::string_view name) {
    return Table().find(name) != Table().end();
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

}  // namespace Engine
