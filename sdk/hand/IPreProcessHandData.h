#pragma once

#include "sdk/hand/RecognizeResultProperty.h"

namespace Vantrix::V0::Hand {

// A hook run on every hand frame (framework thread, in registration order) before the frame is
// published; its result replaces the frame's record.
class IPreProcessHandData {
public:
    virtual ~IPreProcessHandData() = default;
    virtual RecognizeResultProperty ParseHandData(RecognizeResultProperty handData) = 0;
};

}  // namespace Vantrix::V0::Hand
