#pragma once

#include "engine/scene/Component.h"

namespace KvApp {

// Shows the recording panel's texture (what a recording scene's camera renders and the panel
// records) on the raw image of its object, as the Main scene's panel does on the phone. Main
// thread.
class RecordPreview : public Engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace KvApp
