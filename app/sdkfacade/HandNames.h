#pragma once

#include "sdk/hand/HandTypes.h"

// Member names of the hand enumerations as the facade logs and shows them ("None" for pose
// 999); values outside an enumeration give its number.
namespace KvApp::SDK {

const char* PoseName(Vantrix::V0::Hand::PoseIndex pose);
const char* HandStatusName(Vantrix::V0::Hand::HandStatus status);
const char* GestureHandName(Vantrix::V0::Hand::GestureHand hand);

}  // namespace KvApp::SDK
