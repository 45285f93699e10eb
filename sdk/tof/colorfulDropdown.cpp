#include "sdk/tof/colorfulDropdown.h"

#include "engine/scene/MathJson.h"
#include "engine/ui/Text.h"

namespace Vantrix::V0::Tof {

void to_json(nlohmann::json& j, const colorfulDropdown::IndexedColor& c) {
    j = {{"index", c.index}, {"color", c.color}};
}

void from_json(const nlohmann::json& j, colorfulDropdown::IndexedColor& c) {
    if (!j.is_object()) throw std::invalid_argument("expected {\"index\": n, \"color\": [r, g, b, a]}");
    c.index = Engine::CheckedNumber<std::int32_t>(j.at("index"));
    c.color = j.at("color").get<Engine::Color>();
}

void colorfulDropdown::DeclareFields(Engine::FieldList<colorfulDropdown>& f) {
    DeclareDropdownFields(f);
    f.Field("m_cinds", &colorfulDropdown::m_cinds).Field("dropdownInd", &colorfulDropdown::dropdownInd);
}

Engine::GameObject* colorfulDropdown::CreateItem(Engine::GameObject* itemTemplate) {
    Engine::GameObject* item = Engine::Dropdown::CreateItem(itemTemplate);
    if (item)
        if (Engine::Text* text = item->GetComponentInChildren<Engine::Text>(true))
            for (const IndexedColor& c : m_cinds)
                if (c.index == dropdownInd) text->color = c.color;
    ++dropdownInd;
    return item;
}

void colorfulDropdown::OnPointerClick(Engine::PointerEventData& e) {
    dropdownInd = 0;
    Engine::Dropdown::OnPointerClick(e);
}

void colorfulDropdown::OnSubmit() {
    dropdownInd = 0;
    Engine::Dropdown::OnSubmit();
}

}  // namespace Vantrix::V0::Tof
