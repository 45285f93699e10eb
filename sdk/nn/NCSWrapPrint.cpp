#include "sdk/nn/NCSWrapPrint.h"

#include <mutex>

namespace Zorvik {

std::unique_ptr<NCSWrapPrint> NCSWrapPrint::instance;

void NCSWrapPrint::Writer::WriteLine(std::string_view line) {
    if (!stream_) return;
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

void NCSWrapPrint::Writer::Flush() {
    if (stream_) std::fflush(stream_);
}

void NCSWrapPrint::Writer::Close() {
    Flush();
    stream_ = nullptr;
}

NCSWrapPrint::NCSWrapPrint() : Out(stdout), Error(stderr) {}

NCSWrapPrint::~NCSWrapPrint() {
    Out.Close();
    Error.Close();
}

NCSWrapPrint& NCSWrapPrint::GetConsole() {
    static std::once_flag once;
    std::call_once(once, [] { instance.reset(new NCSWrapPrint()); });
    return *instance;
}

}  // namespace Zorvik
