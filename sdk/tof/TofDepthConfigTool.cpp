/*
 * Keeps a dropdown of depth configurations in step with the ToF manager, in both directions.
 * Changes of the available configurations rebuild the list, and stream start and stop events move
 * the selection. A choice by the user goes to the OnDepthSelected listeners if a live one exists,
 * else straight to the manager as a stop and a start. The stored configurations and the dropdown
 * options share their indices, with entry 0 standing for no stream, so both must be reordered
 * together. currentIndex holds the last handled selection and stops repeats of it from restarting
 * the stream.
 */
#include "sdk/tof/TofDepthConfigTool.h"

#include "sdk/core/VantrixManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {

// Joins camera id, lens facing, name and size, such as 320x240, with single spaces. A missing id
// or name counts as empty text, so its separating space remains.
std::string TofDepthConfigTool::EntryText(const CameraConfigurationProperty& c) {
    return c.cameraId.value_or("") + " " + ToString(static_cast<LensFacing>(c.lensFacing)) + " " +
           c.name.value_or("") + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
}

void TofDepthConfigTool::Start() {
    VantrixTofManager* tof = VantrixTofManager::Instance();
    // Filling the list before the dropdown listener is added keeps this initial selection from
    // reaching DropdownSelectChanged and restarting a running stream.
    UpdateList(tof ? tof->GetProperty<CameraConfigurationsProperty>() : nullptr);
    VantrixTofManager::OnAvailableConfigurationsChanged.Add(
        Engine::Delegate<void(std::shared_ptr<CameraConfigurationsProperty>)>(this, &TofDepthConfigTool::UpdateList));
    VantrixTofManager::OnStreamStarted.Add(TofStreamStartedEvent::Handler(this, &TofDepthConfigTool::OnStreamStarted));
    VantrixTofManager::OnStreamStopped.Add(
        VantrixTofManager::StreamStoppedEvent::Handler(this, &TofDepthConfigTool::OnStreamStopped));
    if (Engine::Dropdown* d = depthConfiguratinsDropDown.get())
        d->onValueChanged.AddListener(Engine::Delegate<void(int)>(this, &TofDepthConfigTool::DropdownSelectChanged));
    subscribed_ = true;
}

void TofDepthConfigTool::OnDestroy() {
    // Without a completed Start there is nothing to remove. The delegates below are built anew
    // from the same object and method as in Start, and must stay matched with those.
    if (!subscribed_) return;
    VantrixTofManager::OnAvailableConfigurationsChanged.Remove(
        Engine::Delegate<void(std::shared_ptr<CameraConfigurationsProperty>)>(this, &TofDepthConfigTool::UpdateList));
    VantrixTofManager::OnStreamStarted.Remove(TofStreamStartedEvent::Handler(this, &TofDepthConfigTool::OnStreamStarted));
    VantrixTofManager::OnStreamStopped.Remove(
        VantrixTofManager::StreamStoppedEvent::Handler(this, &TofDepthConfigTool::OnStreamStopped));
    if (Engine::Dropdown* d = depthConfiguratinsDropDown.get())
        d->onValueChanged.RemoveListener(Engine::Delegate<void(int)>(this, &TofDepthConfigTool::DropdownSelectChanged));
    subscribed_ = false;
}

void TofDepthConfigTool::LoadConfigurations(std::shared_ptr<CameraConfigurationsProperty> configs) {
    // A fresh vector takes the entries because UpdateList reorders it and inserts into it, which
    // must not alter the manager's own list. Null entries are dropped here, so later code can
    // dereference each element.
    auto list = std::make_shared<ConfigurationList>();
    if (configs && configs->configurations)
        for (const auto& c : *configs->configurations)
            if (c) list->push_back(c);
    Configurations(std::move(list));
}

void TofDepthConfigTool::UpdateList(std::shared_ptr<CameraConfigurationsProperty> configs) {
    LoadConfigurations(std::move(configs));
    if (!configurations_) configurations_ = std::make_shared<ConfigurationList>();
    ConfigurationList& list = *configurations_;
    std::vector<std::string> texts;
    for (const auto& c : list) texts.push_back(EntryText(*c));
    VantrixTofManager* tof = VantrixTofManager::Instance();
    if (tof) {
        if (auto def = tof->GetProperty<Camera2DefaultConfigurationProperty>()) {
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (list[k]->uid != def->uid) continue;
                // Moves entry k to the front and keeps the others in order: with k = 2, A, B, C
                // becomes C, A, B. The texts get the same rotation so that indices still match.
                std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(k),
                            list.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                std::rotate(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(k),
                            texts.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                break;
            }
        }
    }
    // Inserted after the rotation, the no-stream entry takes index 0 and a default configuration
    // found in the list ends up at index 1.
    auto none = std::make_shared<CameraConfigurationProperty>();
    none->uid = kNoStreamUid;
    list.insert(list.begin(), none);
    texts.insert(texts.begin(), "");
    Engine::Dropdown* dropdown = depthConfiguratinsDropDown.get();
    if (!dropdown) return;
    std::vector<Engine::Dropdown::OptionData> options;
    for (const std::string& t : texts) options.push_back({t, nullptr});
    dropdown->options(std::move(options));
    if (tof && tof->IsStreamActive()) {
        auto running = tof->GetProperty<Camera2ConfigurationProperty>();
        if (!running) return;
        // If the running configuration is not in the list, the selection is left as the new
        // options set it.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->uid == running->uid) {
                dropdown->value(static_cast<int>(i));
                return;
            }
    } else {
        dropdown->value(0);
    }
}

void TofDepthConfigTool::OnStreamStarted(VantrixTofManager*, std::shared_ptr<Engine::Texture2D>,
                                         std::shared_ptr<Engine::Texture2D>,
                                         std::shared_ptr<const PointCloudData>) {
    VantrixTofManager* tof = VantrixTofManager::Instance();
    Engine::Dropdown* dropdown = depthConfiguratinsDropDown.get();
    if (!tof || !dropdown || tof->IsPlaying()) return;
    auto running = tof->GetProperty<Camera2ConfigurationProperty>();
    if (!running || !configurations_) return;
    const ConfigurationList& list = *configurations_;
    // Starts at 1 because entry 0 is the no-stream entry.
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i]->uid != running->uid) continue;
        if (static_cast<int>(i) == dropdown->value()) return;
        // Set before the dropdown value, so that a change callback for this index returns early in
        // DropdownSelectChanged instead of restarting the stream that has just started.
        currentIndex = static_cast<std::int32_t>(i);
        dropdown->value(static_cast<int>(i));
        return;
    }
}

void TofDepthConfigTool::OnStreamStopped(VantrixTofManager*) {
    VantrixTofManager* tof = VantrixTofManager::Instance();
    Engine::Dropdown* dropdown = depthConfiguratinsDropDown.get();
    if (!dropdown || (tof && tof->IsPlaying()) || dropdown->value() == 0) return;
    // As on start, the index goes first, so a callback for entry 0 is taken as already handled.
    currentIndex = 0;
    dropdown->value(0);
}

void TofDepthConfigTool::DropdownSelectChanged(int result) {
    const int count = configurations_ ? static_cast<int>(configurations_->size()) : 0;
    // Repeats of the handled index and indices outside the list are ignored; with no list the
    // count is 0 and every index is refused.
    if (result == currentIndex || result >= count || result < 0) return;
    currentIndex = result;
    const auto& chosen = (*configurations_)[static_cast<std::size_t>(result)];
    if (auto logger = VantrixManager::Logger())
        logger->WriteLog(LogLevel::Debug, "ToF mode " + chosen->name.value_or("") + " has been selected.");
    if (OnDepthSelected.HasLiveListener()) {
        // A live listener takes over the switch completely: the manager is not touched here, and
        // null tells the listener that no stream was chosen.
        OnDepthSelected.Invoke(result == 0 ? nullptr : chosen, isProcessTexture);
        return;
    }
    VantrixTofManager* tof = VantrixTofManager::Instance();
    if (!tof) return;
    // The old stream is stopped for every new choice; entry 0 ends there, as it has no
    // configuration to start.
    tof->StopStream(true);
    if (result != 0) tof->StartStream(chosen, isProcessTexture);
}

}  // namespace Vantrix::V0::Tof
