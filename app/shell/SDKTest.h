#pragma once

#include "engine/scene/Component.h"

namespace Common {

// The developer panel's four analytics test buttons.
class SDKTest : public Engine::Component {
public:
    void OnTest01();
    void OnTestBtn02();
    void OnTextBtn03();
    void OnTextBtn04();
};

}  // namespace Common
