/*
 * Checks a recording folder before a run records into it or plays from it, and sums it up after
 * recording. The three entry points walk the same list of stream subfolders and hand failures back
 * as text; a stream counts as present when its subfolder exists.
 */
#include "app/main/RecordingFolder.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "platform/device/RecordingReader.h"

namespace KvApp {
namespace {

// The order matters: CheckToPlay pairs these names by position with its tof and color flags.
constexpr const char* kStreams[] = {"tof", "color"};

// The reader works on host files, so the phone path is resolved first. Null means failure, with
// the reason in error.
std::unique_ptr<kvar::device::RecordingReader> Open(const std::string& phonePath,
                                                    std::string& error) {
    const auto host = Engine::DeviceStorage::Resolve(phonePath);
    if (!host) {
        error = "not a valid device path: \"" + phonePath + "\"";
        return nullptr;
    }
    return kvar::device::RecordingReader::Open(host->string(), error);
}

}  // namespace

bool RecordingFolder::PrepareToRecord(const std::string& folder, std::string& error) {
    for (const char* stream : kStreams) {
        // One stream is enough to refuse the folder. Testing before the folder is created means a
        // refusal changes nothing on disk.
        if (Engine::DeviceFiles::Exists(folder + "/" + stream)) {
            error = "--record: " + folder + " holds a recording already (" + folder + "/" + stream +
                    "); choose another folder";
            return false;
        }
    }
    if (auto r = Engine::DeviceFiles::CreateDirectory(folder); !r) {
        error = "--record: cannot make " + folder + ": " + r.error;
        return false;
    }
    return true;
}

bool RecordingFolder::CheckToPlay(const std::string& folder, bool& tof, bool& color,
                                  std::string& error) {
    bool* found[] = {&tof, &color};
    for (int i = 0; i < 2; ++i) {
        const std::string path = folder + "/" + kStreams[i];
        *found[i] = Engine::DeviceFiles::Exists(path);
        // A missing stream is accepted, but one that exists must open. The reader serves only as a
        // check and is dropped at once.
        if (*found[i] && !Open(path, error)) {
            error = "--play: " + error;
            return false;
        }
    }
    if (!tof && !color) {
        error = "--play: " + folder + " holds no recording (no tof or color folder)";
        return false;
    }
    return true;
}

bool RecordingFolder::Report(const std::string& folder, std::string& error) {
    bool any = false;
    for (const char* stream : kStreams) {
        const std::string path = folder + "/" + stream;
        // One absent stream is only logged, since a run may record just the other.
        if (!Engine::DeviceFiles::Exists(path)) {
            Engine::Console::Log("kvar: recorded no " + std::string(stream) + " frames (" + path +
                                 " not made)");
            continue;
        }
        std::string why;
        auto reader = Open(path, why);
        if (!reader) {
            // Ends the report at once, so a broken tof recording leaves the color one unmentioned.
            error = "the recording " + path + " is not whole: " + why;
            return false;
        }
        any = true;
        // Resolve can be dereferenced here because Open has already resolved the same path
        // successfully.
        Engine::Console::Log("kvar: recorded " + std::to_string(reader->FrameCount()) + " " +
                             stream + " frames into " + path + " (" +
                             Engine::DeviceStorage::Resolve(path)->string() + ")");
    }
    if (!any) error = "nothing was recorded into " + folder + " (no ToF or colour stream started)";
    return any;
}

}  // namespace KvApp
