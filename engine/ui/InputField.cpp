/*
 * Turns typed characters into edits of one UTF-8 string and mirrors that string into the text and
 * placeholder components. A click or a selection sets the focus; while it lasts, OnUpdateSelected
 * applies Backspace, then the typed characters, then Return. Typed edits go through the text
 * setter, so they notify listeners just as changes from code do.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {

// Judges the whole candidate rather than the new character, since the minus sign and the dot
// depend on what stands before them. As a DecimalNumber "-1.5" passes, while "1.5.2" fails: at the
// second dot `dot` is already set, so it falls through to the digit test.
bool InputField::Accepts(const std::string& candidate) const {
    const std::u32string cps = DecodeUtf8(candidate);
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) return false;
    bool dot = false;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        const bool digit = c >= U'0' && c <= U'9';
        switch (contentType) {
            case ContentType::IntegerNumber:
                if (!digit && !(c == U'-' && i == 0)) return false;
                break;
            case ContentType::DecimalNumber:
                if (c == U'.' && !dot) {
                    dot = true;
                    break;
                }
                if (!digit && !(c == U'-' && i == 0)) return false;
                break;
            case ContentType::Alphanumeric:
                if (!digit && !(c >= U'a' && c <= U'z') && !(c >= U'A' && c <= U'Z')) return false;
                break;
            default:
                if (c < 0x20 || c == 0x7F) return false;
        }
    }
    return true;
}

void InputField::text(const std::string& value) {
    // An equal value raises no event, so a listener that writes the same text back does not loop.
    if (value == text_) return;
    text_ = value;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = value;
    Show();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    Show();
}

void InputField::DeactivateInputField() {
    // Keeps onEndEdit to one call per edit: a later OnDeselect finds the focus already gone.
    if (!focused_) return;
    focused_ = false;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Works on code points, so a character of several bytes is removed whole.
        std::u32string cps = DecodeUtf8(text_);
        cps.pop_back();
        text(EncodeUtf8(cps));
    }
    for (char32_t c : DecodeUtf8(Input::inputString())) {
        if (c == U'\n' || c == U'\r') {
            DeactivateInputField();
            return;
        }
        if (c == U'\b') continue;
        std::string next = text_;
        AppendUtf8(next, c);
        // A refused character is dropped alone; the rest of this frame's input is still tried.
        if (Accepts(next)) text(next);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        if (EventSystem* es = EventSystem::current())
            if (es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
    }
}

void InputField::Show() {
    if (Text* t = textComponent.get()) {
        std::string shown = text_;
        // One star per code point, not per byte.
        if (contentType == ContentType::Password)
            shown = std::string(DecodeUtf8(text_).size(), '*');
        t->supportRichText = false;
        t->text = focused_ ? shown + "|" : shown;
    }
    if (Graphic* p = placeholder.get()) p->enabled(text_.empty() && !focused_);
}

void InputField::Start() { Show(); }

// Shows again every frame, so direct writes to public fields such as contentType appear without a
// call.
void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Show();
}

}  // namespace Engine
