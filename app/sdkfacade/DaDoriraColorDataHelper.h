#pragma once

#include <atomic>
#include <memory>

#include "app/sdkfacade/DaDoriraColorDataBase.h"

namespace KvApp::Utils {

// The DA Dorira sky scene's colour source (SkyAppControllerDaDorira): the shared grab and
// conversion, plus the frame record of the built-in conversion (DaDoriraData: the RGB picture
// with its Y, U and V planes), which the scene takes once per conversion, and the ok flag of
// the OpenCV conversion. Its worker keeps running while the component is disabled.
class DaDoriraColorDataHelper : public SDK::DaDoriraColorDataBase {
public:
    DaDoriraColorDataHelper() : DaDoriraColorDataBase({.stopWhenDisabled = false}) {}

    static void DeclareFields(Engine::FieldList<DaDoriraColorDataHelper>& f) {
        f.Field("useOpencv", &DaDoriraColorDataHelper::useOpencv);
    }

    // The newest frame record of the built-in conversion, if one is waiting; taking it clears it
    // (a newer conversion published meanwhile stays). Main thread.
    std::shared_ptr<const SDK::ColorPicture> TakeDaDoriraData();
    // An OpenCV conversion finished while the app was not paused.
    bool isOk() const { return isOk_; }

protected:
    void Converted(const std::shared_ptr<SDK::ColorPicture>& picture) override;

private:
    Engine::Published<const SDK::ColorPicture> dadoriraData_;
    std::atomic<bool> isOk_ = false;
};

}  // namespace KvApp::Utils
