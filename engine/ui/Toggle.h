#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// An on/off control: a tap flips it; `graphic` (the check mark) shows while on. Setting
// isOn from code to a different value also raises onValueChanged (callers rely on it);
// SetIsOnWithoutNotify does not. Main thread only.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    static void DeclareFields(FieldList<Toggle>& f) {
        DeclareSelectableFields(f);
        f.Field("isOn", &Toggle::isOn_)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

    bool isOn() const { return isOn_; }
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool isOn_ = true;
};

}  // namespace Engine
