#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

namespace Zorvik {

// The NN runtime binding's console: two line writers, `Out` on the process's standard output
// and `Error` on its standard error, each flushed after every line. One instance per process,
// created on first use from any thread; destroying it flushes and closes `Out`, then `Error` (the process's
// streams themselves stay open).
class NCSWrapPrint {
public:
    class Writer {
    public:
        explicit Writer(std::FILE* stream) : stream_(stream) {}
        // Writes `line` and a line break, then flushes; nothing once closed.
        void WriteLine(std::string_view line);
        void Flush();
        void Close();

    private:
        std::FILE* stream_;
    };

    static NCSWrapPrint& GetConsole();
    ~NCSWrapPrint();

    Writer Out;
    Writer Error;

private:
    NCSWrapPrint();
    static std::unique_ptr<NCSWrapPrint> instance;
};

}  // namespace Zorvik
