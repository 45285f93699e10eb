#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Dropdown.h"

namespace Vantrix::V0::Tof {

// A dropdown that colours the text of chosen list entries: while the list opens, the item of
// entry i takes the colour of the last element of m_cinds whose index is i. Main thread only.
class colorfulDropdown : public Engine::Dropdown {
public:
    struct IndexedColor {
        std::int32_t index = 0;
        Engine::Color color = Engine::Color::white();
    };

    std::vector<IndexedColor> m_cinds;
    // Position of the next list item to be created.
    std::int32_t dropdownInd = 0;

    static void DeclareFields(Engine::FieldList<colorfulDropdown>& f);

    // Both start counting the items afresh, then open the list.
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnSubmit() override;

protected:
    Engine::GameObject* CreateItem(Engine::GameObject* itemTemplate) override;
};

}  // namespace Vantrix::V0::Tof
