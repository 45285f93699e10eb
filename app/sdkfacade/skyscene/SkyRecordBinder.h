#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/sdkfacade/SkyData.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"

namespace KvApp::SDK {
class SDKManager;
}

namespace KvApp::Sky {

// What the sky viewers (SkyChangeView, SkyTest) do every frame with the facade's sky record:
// read SDKManager::SkyData (logging "Instancer is null " without a facade, "skyDatas is null "
// without a record), and once a record has a colour texture, bind it and the mask as the mixing
// material's "_MainTex" and "_SubTex" and show the picture on the mixing image: once, since
// the sky component updates those textures in place. The mask's rectangle of the picture
// ("_MaskRect") follows every record. Main thread only.
class SkyRecordBinder {
public:
    using LogLine = std::function<void(const std::string&)>;

    explicit SkyRecordBinder(LogLine log) : log_(std::move(log)) {}

    // One frame; the record read (none without one), which stays the last one otherwise.
    void Step(Engine::RawImage* mixed);
    const std::shared_ptr<SDK::SkyData>& skyData() const { return skyData_; }
    // The textures still have to be bound.
    bool texturesBound() const { return texturesBound_; }

private:
    LogLine log_;
    Engine::Ref<SDK::SDKManager> facade_;
    std::shared_ptr<SDK::SkyData> skyData_;
    bool texturesBound_ = true;
};

}  // namespace KvApp::Sky
