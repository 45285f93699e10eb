#pragma once

#include <memory>

#include "app/sdkfacade/SDKScreenConfig.h"

namespace KvApp::SDK {

class SkyData;

// What the facade needs of the depth-SDK sky component on the SDK object or in the scene:
// start it with a scene's configuration (it does nothing unless the configuration has Sky),
// close it (worker and segmenter dropped, not running), and its newest sky data. Main thread.
class ISkyHelper {
public:
    virtual ~ISkyHelper() = default;
    virtual void StartStream(const std::shared_ptr<const SDKScreenConfig>& config) = 0;
    virtual void CloseStream() = 0;
    virtual std::shared_ptr<SkyData> skyDatas() const = 0;
};

}  // namespace KvApp::SDK
