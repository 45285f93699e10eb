#include "sdk/quillbex/Core.h"

#include <stdexcept>
#include <string>

#include "sdk/quillbex/CallbackSlots.h"
#include "sdk/quillbex/Stream.h"

namespace Quillbex {

namespace {
Native::Handle InitCore() {
    Native::Handle handle = 0;
    Native::Check(Native::CoreInit(handle));
    return handle;
}
}  // namespace

Core::Core() : session_(std::make_shared<CoreSession>(InitCore())) {}

Core::~Core() {
    try {
        Dispose();
    } catch (...) {
    }
}

std::shared_ptr<Stream> Core::OpenStream(std::string_view streamKey) {
    const std::string key(streamKey);
    Native::Handle handle = 0;
    Native::Check(Native::CoreOpenStream(session_->Handle(), key.c_str(), handle));
    auto stream = std::make_shared<Stream>(Stream::Passkey{}, session_, handle, key);
    if (!stream->TakeCallbackSlot()) {
        // Closed at once rather than left open until the object is destroyed.
        stream->CloseWithoutSlot();
        throw std::out_of_range("no callback slot left: " + std::to_string(CallbackSlots::Count) +
                                " streams are open");
    }
    session_->Register(stream);
    return stream;
}

void Core::Dispose() {
    if (session_->Handle() == 0) return;
    for (const auto& stream : session_->TakeAll()) stream->Dispose();
    Native::Check(Native::CoreExit(session_->Handle()));
    session_->SetHandle(0);
}

}  // namespace Quillbex
