#pragma once

#include <cstdint>

namespace Vantrix::V0::Tof {

// The depth-frame callback of a function stream, through which the framework pulls depth
// frames from an outside source; its address travels as
// FunctionStreamParametersProperty::functionPointer. Called on the framework's thread with an
// output buffer of width x height 16-bit samples (the size announced with the parameters): it
// fills the buffer, stores the frame's time stamp and returns true, or returns false and
// leaves both alone when it has nothing (no buffer, no frame of that size). The function must
// stay valid for as long as the framework holds its address.
using TofFunctionStreamDelegate = bool (*)(std::int64_t* timestamp, void* shortArray);

}  // namespace Vantrix::V0::Tof
