#pragma once

#include <memory>
#include <string_view>

#include "sdk/quillbex/CoreSession.h"

namespace Quillbex {

class Stream;

// One framework session. Opening, disposal and destruction run on the main thread.
class Core {
public:
    // Starts a session (quillbex_core_init); throws ApiException when none can be started.
    Core();
    // Disposes the session; a failure cannot be reported here and is dropped.
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Opens a stream by key. Throws ApiException when the framework refuses, and
    // std::out_of_range when 40 streams are open in the process already (the native stream is
    // closed again before that error is thrown).
    std::shared_ptr<Stream> OpenStream(std::string_view streamKey);

    // Closes every stream still open on the session, oldest first (each releasing its frames),
    // then ends the session. The first failure ends Dispose with its error; the session then
    // keeps its handle. Disposing an ended session does nothing.
    void Dispose();

    Native::Handle Handle() const { return session_->Handle(); }

private:
    std::shared_ptr<CoreSession> session_;
};

}  // namespace Quillbex
