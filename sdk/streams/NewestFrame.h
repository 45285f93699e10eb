#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "sdk/quillbex/Frame.h"
#include "sdk/quillbex/Stream.h"

namespace Vantrix::V0 {

// The frame step every stream manager's frame receiver shares (framework thread): take the
// newest frame of the announcing stream (no time limit), let `use` read it, and give the
// frame back to the framework whatever happens. An exception of `use` passes on (a failure
// to give the frame back is then dropped: the first failure is the one to report); a failure
// to give it back after `use` succeeded passes on too, so the caller treats the frame as
// failed and raises nothing for it.
class NewestFrame {
public:
    template <class F>
    static void Use(Quillbex::Stream& stream, F&& use) {
        std::shared_ptr<Quillbex::Frame> frame = stream.GetFrame(-1);
        try {
            std::forward<F>(use)(*frame);
        } catch (...) {
            try {
                frame->Dispose();
            } catch (const std::exception&) {
            }
            throw;
        }
        frame->Dispose();
    }
};

}  // namespace Vantrix::V0
