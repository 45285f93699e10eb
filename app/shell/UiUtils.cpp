#include "app/shell/UiUtils.h"

#include <unordered_set>

#include "engine/scene/Object.h"

namespace Common {

std::string UiUtils::TwoDigits(int value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

std::string UiUtils::FormatMinutesSeconds(int seconds) {
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

void UiUtils::DestroyChildren(Engine::Transform& parent) {
    for (int i = parent.childCount() - 1; i >= 1; --i)
        Engine::Object::Destroy(&parent.GetChild(i)->gameObject());
}

std::vector<Engine::Transform*> UiUtils::GetChildren(const Engine::Transform& node) {
    std::vector<Engine::Transform*> children;
    children.reserve(static_cast<std::size_t>(node.childCount()));
    for (int i = 0; i < node.childCount(); ++i) children.push_back(node.GetChild(i));
    return children;
}

std::vector<Engine::Transform*> UiUtils::GetAllDescendants(Engine::Transform& root) {
    std::vector<Engine::Transform*> result{&root};
    std::unordered_set<Engine::Transform*> seen{&root};
    for (std::size_t i = 0; i < result.size(); ++i)
        for (Engine::Transform* child : GetChildren(*result[i]))
            if (seen.insert(child).second) result.push_back(child);
    return result;
}

}  // namespace Common
