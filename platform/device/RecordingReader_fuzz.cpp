// Fuzz target of the recording reader: the input is a recording's manifest.json, in a folder
// that also holds a few raw frame files; any manifest gives a recording (whose frames are then
// read) or a refusal, never a crash or a read outside the folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/SafeDirectory.h"
#include "platform/device/RecordingReader.h"

namespace {

// The recording folder of this process, removed at exit.
struct Recording {
    Recording() {
        path = (std::filesystem::temp_directory_path() / "kvar-fuzz-rec-XXXXXX").string();
        if (!::mkdtemp(path.data())) std::abort();
        std::string error;
        auto dir = Engine::SafeDirectory::Open(path, error);
        for (const char* name : {"000000.depth_data.raw", "000000.confidence_data.raw",
                                 "000001.depth_data.raw", "000001.confidence_data.raw"}) {
            if (!dir || !dir->WriteNew(name, "\x01\x02\x03\x04", 4, error)) std::abort();
        }
    }
    ~Recording() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

const std::string& Folder() {
    static const Recording recording;
    return recording.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto dir = Engine::SafeDirectory::Open(Folder(), error);
    if (!dir || !dir->WriteAtomic("manifest.json", data, size, error)) std::abort();
    auto reader = kvar::device::RecordingReader::Open(Folder(), error);
    if (!reader) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    std::vector<std::vector<std::uint8_t>> channels;
    for (std::size_t f = 0; f < reader->FrameCount(); ++f) reader->ReadFrame(f, channels, error);
    return 0;
}
