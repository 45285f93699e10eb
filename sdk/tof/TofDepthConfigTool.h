#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UIEvent.h"
#include "sdk/tof/PointCloudData.h"
#include "sdk/tof/TofProperties.h"

namespace Engine {
class Texture2D;
}

namespace Vantrix::V0::Tof {

class VantrixTofManager;

// Puts the ToF camera configurations the framework offers into a dropdown, keeps the
// dropdown's choice in line with the configuration the ToF stream runs, and when the user
// picks an entry either tells the listeners bound in the editor or restarts the stream with
// that configuration. Entry 0 (an empty text) stands for no stream; the default configuration
// comes next, then the others in the framework's order. Without a configuration list (the ToF
// stream cannot be opened) the dropdown shows the empty entry alone. Main thread only.
class TofDepthConfigTool : public Engine::Component {
public:
    // (the chosen record, or none for the no-stream entry; the process-texture flag).
    class OnDepthSelectedEvent
        : public Engine::UIEvent<std::shared_ptr<CameraConfigurationProperty>, bool> {};

    static constexpr std::int32_t kNoStreamUid = INT32_MIN;

    OnDepthSelectedEvent OnDepthSelected;
    Engine::Ref<Engine::Dropdown> depthConfiguratinsDropDown;
    bool isProcessTexture = false;
    std::int32_t currentIndex = -1;

    static void DeclareFields(Engine::FieldList<TofDepthConfigTool>& f) {
        f.Field("OnDepthSelected", &TofDepthConfigTool::OnDepthSelected)
            .Field("depthConfiguratinsDropDown", &TofDepthConfigTool::depthConfiguratinsDropDown)
            .Field("isProcessTexture", &TofDepthConfigTool::isProcessTexture);
    }

    // The records behind the dropdown's entries, in entry order; none before the first list.
    using ConfigurationList = std::vector<std::shared_ptr<CameraConfigurationProperty>>;
    const std::shared_ptr<ConfigurationList>& Configurations() const { return configurations_; }
    void Configurations(std::shared_ptr<ConfigurationList> list) { configurations_ = std::move(list); }

    void UpdateList(std::shared_ptr<CameraConfigurationsProperty> configs);
    void OnStreamStarted(VantrixTofManager* sender, std::shared_ptr<Engine::Texture2D> depth,
                         std::shared_ptr<Engine::Texture2D> confidence,
                         std::shared_ptr<const PointCloudData> pointCloud);
    void OnStreamStopped(VantrixTofManager* sender);
    void DropdownSelectChanged(int result);

    // The entry text of a record: camera id, lens facing, name, width "x" height.
    static std::string EntryText(const CameraConfigurationProperty& c);

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void LoadConfigurations(std::shared_ptr<CameraConfigurationsProperty> configs);

private:
    std::shared_ptr<ConfigurationList> configurations_;
    bool subscribed_ = false;
};

}  // namespace Vantrix::V0::Tof
