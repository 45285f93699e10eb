#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A control that shows its chosen option and, tapped, opens a list of all options built from
// `template` (an inactive child holding one item: the first object with a Toggle under it,
// whose first Text shows the option). The list opens on top of the canvas at the template's
// place with a full-screen blocker behind it; tapping an item picks it and closes the list,
// tapping the blocker closes it. onValueChanged runs only when the value really changes, from
// a tap or from code; SetValueWithoutNotify never raises it. Subclasses may replace the item
// creation (called once per option, in order, while the list opens) and what a click or
// submit does. Main thread only.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Ref<RectTransform> templateRect;
    Ref<Text> captionText;
    UIEvent<int> onValueChanged;

    template <class T>
    static void DeclareDropdownFields(FieldList<T>& f) {
        DeclareSelectableFields(f);
        f.Field("template", &Dropdown::templateRect)
            .Field("captionText", &Dropdown::captionText)
            .Field("options", &Dropdown::optionTexts_)
            .Field("value", &Dropdown::value_)
            .Field("onValueChanged", &Dropdown::onValueChanged);
    }
    static void DeclareFields(FieldList<Dropdown>& f) { DeclareDropdownFields(f); }

    const std::vector<OptionData>& options() const;
    void options(std::vector<OptionData> list);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void value(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnCancel() override { Hide(); }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Makes the list item for the next option from the template's item (a copy beside it).
    virtual GameObject* CreateItem(GameObject* itemTemplate);

private:
    void Set(int v, bool notify);
    void OnSelectItem(int index);
    void SyncOptions() const;

    int value_ = 0;
    std::vector<std::string> optionTexts_;  // the scene file's options
    mutable std::vector<OptionData> options_;
    mutable bool synced_ = false;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace Engine
