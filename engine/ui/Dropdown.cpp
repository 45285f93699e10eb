/*
 * Turns a list of options and an index into a caption and, on a click or submit, into a pop-up
 * list of toggles. Set is the path for value changes from code and from taps: it clamps, refreshes
 * the caption and then raises the event if asked. Show builds a blocker and a copy of the template
 * under the root canvas, and Hide destroys both. Because they live outside the dropdown's own
 * object, disabling or destroying the dropdown has to call Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

// Turns the scene file's texts into options once, on first use. Code that replaces the whole list
// sets synced_ itself, so the scene's texts cannot overwrite it later.
void Dropdown::SyncOptions() const {
    if (synced_) return;
    options_.clear();
    for (const std::string& t : optionTexts_) options_.push_back({t, nullptr});
    synced_ = true;
}

const std::vector<Dropdown::OptionData>& Dropdown::options() const {
    SyncOptions();
    return options_;
}

void Dropdown::options(std::vector<OptionData> list) {
    synced_ = true;
    options_ = std::move(list);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    // The scene's options must be in place first, otherwise a later sync would clear the ones
    // added here.
    SyncOptions();
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    synced_ = true;
    options_.clear();
    // The index goes back to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    const int n = static_cast<int>(options().size());
    // With three options, 7 becomes 2 and -1 becomes 0; with none, the upper bound is held at 0,
    // so the result is 0.
    const int nv = std::clamp(v, 0, std::max(0, n - 1));
    if (nv == value_) {
        RefreshShownValue();
        return;
    }
    value_ = nv;
    // The caption and value_ are both up to date before listeners run.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(nv);
}

void Dropdown::value(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    const auto& opts = options();
    caption->text = value_ >= 0 && value_ < static_cast<int>(opts.size()) ? opts[value_].text : "";
}

void Dropdown::Start() { RefreshShownValue(); }
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Show();
}
void Dropdown::OnSubmit() {
    if (IsInteractable()) Show();
}

GameObject* Dropdown::CreateItem(GameObject* itemTemplate) {
    return Object::Instantiate(itemTemplate, itemTemplate->transform().parent());
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    RectTransform* tpl = templateRect.get();
    if (!tpl) {
        Console::LogError("Dropdown \"" + gameObject().name() + "\": no template to open the list with");
        return;
    }
    Canvas* c = GetComponentInParent<Canvas>(true);
    if (!c) return;
    Canvas* root = c->rootCanvas();
    Vector3 corners[4];
    tpl->GetCanvasCorners(corners);

    // The blocker under the list catches taps outside it.
    GameObject* blocker = GameObject::Create("Blocker", &root->transform());
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 1};
    brt->sizeDelta = {0, 0};
    // Ray casts find only graphics, so the blocker needs an image to be hit even though it is
    // transparent.
    blocker->AddComponent<UI::Image>()->color = Color::clear();
    blocker->AddComponent<Button>()->onClick.AddListener(Delegate<void()>(this, &Dropdown::Hide));
    blocker_ = blocker;

    GameObject* list = Object::Instantiate(&tpl->gameObject(), &root->transform());
    list->name("Dropdown List");
    auto* lrt = list->GetComponent<RectTransform>();
    // The bottom-left pivot goes to corner 0, and the size is the distance to the opposite corner:
    // corners (-100, -50) and (100, 150) give 200 by 200.
    lrt->anchorMin = lrt->anchorMax = {0.5f, 0.5f};
    lrt->pivot = {0, 0};
    lrt->sizeDelta = {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    lrt->anchoredPosition = {corners[0].x, corners[0].y};
    list_ = list;

    std::vector<Toggle*> toggles = list->GetComponentsInChildren<Toggle>(true);
    // Without a toggle there is no item to copy, so the list opens as it is and the blocker can
    // still close it.
    if (toggles.empty()) {
        list->SetActive(true);
        return;
    }
    GameObject* item = &toggles.front()->gameObject();
    auto* irt = item->GetComponent<RectTransform>();
    const float step = irt ? irt->rect().height : 0;
    const Vector2 first = irt ? irt->anchoredPosition : Vector2();
    // The item is on while it is copied and goes off after the loop, so it does not show beside
    // its copies.
    item->SetActive(true);
    list->SetActive(true);
    const auto& opts = options();
    for (int i = 0; i < static_cast<int>(opts.size()); ++i) {
        GameObject* made = CreateItem(item);
        // A skipped option still leaves its gap, since positions go by i: with the first item at y
        // -5 and a step of 30, item 2 sits at -65.
        if (!made) continue;
        made->name("Item " + std::to_string(i) + ": " + opts[i].text);
        if (auto* rt = made->GetComponent<RectTransform>())
            rt->anchoredPosition = first - Vector2(0, step * static_cast<float>(i));
        if (Text* label = made->GetComponentInChildren<Text>(true)) label->text = opts[i].text;
        if (auto* t = made->GetComponent<Toggle>()) {
            // The mark is set silently; a notifying call could run listeners while the list is
            // still being built.
            t->SetIsOnWithoutNotify(i == value_);
            t->onValueChanged.RemoveAllListeners();
            // The toggle's new state is ignored, so tapping the option already chosen also closes
            // the list.
            t->onValueChanged.AddListener([this, i](bool) { OnSelectItem(i); });
        }
    }
    item->SetActive(false);
    // Room for every item below the first.
    if (RectTransform* content = irt ? irt->parentRectTransform() : nullptr)
        if (content != lrt) content->sizeDelta.y = std::max(content->sizeDelta.y, step * opts.size());
}

void Dropdown::OnSelectItem(int index) {
    value(index);
    Hide();
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) Object::Destroy(l);
    if (GameObject* b = blocker_.get()) Object::Destroy(b);
    // Clearing the references makes IsExpanded false at once and a repeated Hide harmless.
    list_.Reset();
    blocker_.Reset();
}

}  // namespace Engine
