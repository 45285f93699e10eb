#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Graphic;
class Text;

// A one-line text box: a tap focuses it; while focused it takes the typed text of Input
// (Backspace deletes the last character, Return ends the edit, as does tapping elsewhere).
// `textComponent` shows the text (stars for a Password), `placeholder` shows while it is
// empty. characterLimit (0: none) counts characters; IntegerNumber and DecimalNumber take
// only what keeps the text a number. onValueChanged follows every change, from typing or
// code; onEndEdit runs when the edit ends. Main thread only.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    static void DeclareFields(FieldList<InputField>& f) {
        DeclareSelectableFields(f);
        f.Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("contentType", &InputField::contentType)
            .Field("text", &InputField::text_)
            .Field("onValueChanged", &InputField::onValueChanged)
            .Field("onEndEdit", &InputField::onEndEdit);
    }

    const std::string& text() const { return text_; }
    void text(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected() override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool Accepts(const std::string& candidate) const;
    void Show();

    std::string text_;
    bool focused_ = false;
};

NLOHMANN_JSON_SERIALIZE_ENUM(InputField::ContentType,
                             {{InputField::ContentType::Standard, "Standard"},
                              {InputField::ContentType::IntegerNumber, "IntegerNumber"},
                              {InputField::ContentType::DecimalNumber, "DecimalNumber"},
                              {InputField::ContentType::Alphanumeric, "Alphanumeric"},
                              {InputField::ContentType::Password, "Password"}})

}  // namespace Engine
