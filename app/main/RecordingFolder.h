#pragma once

#include <string>

namespace KvApp {

// The folder of a kvar recording on the simulated phone: DIR/tof and DIR/color, each in the
// recording format of platform/device (manifest.json and one raw file per frame and channel).
// Main thread; phone paths; every failure comes back as a message.
class RecordingFolder {
public:
    // Before `--record DIR`: the folder is made (with its parents) and holds no recording yet.
    static bool PrepareToRecord(const std::string& folder, std::string& error);
    // Before `--play DIR`: which recordings the folder holds, each checked whole by the
    // recording reader (a bad manifest is refused with its file, field and reason); at least
    // one must be there.
    static bool CheckToPlay(const std::string& folder, bool& tof, bool& color, std::string& error);
    // After `--record DIR`: logs what was recorded; false with the reason when nothing was.
    static bool Report(const std::string& folder, std::string& error);
};

}  // namespace KvApp
