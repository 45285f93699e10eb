#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dadorira/ARBody.h"
#include "sdk/dadorira/sample/SkeletonCsv.h"

namespace Vantrix::V0::DaDorira::Sample {

// The files of the sample's body-data saves in one phone folder ("/bodydata/" under the app's
// persistent data folder): a raw depth frame per save and "skeleton.csv", to which every save
// appends a line. Every write goes through DeviceFiles, so no symbolic link in the phone's
// storage is followed. A failure throws std::runtime_error naming the file and the reason,
// and leaves no part of what it was writing (the raw file is written through a temporary
// file and a rename; a CSV line is appended in one write). Main thread.
class BodyDataFiles {
public:
    // `folder`: a phone path ending in "/".
    explicit BodyDataFiles(std::string folder) : folder_(std::move(folder)) {}
    // The app's persistent data folder + "/bodydata/".
    static std::string DefaultFolder();
    // Local time as "yyyyMMdd-HHmmssfff" (milliseconds last).
    static std::string Stamp(std::chrono::system_clock::time_point when);

    const std::string& Folder() const { return folder_; }

    // Creates the folder when missing, then writes the samples as little-endian int16, row by
    // row, no header, to folder + stamp + ".raw"; a file of that name from an earlier save in
    // the same millisecond is kept and the new one gets "_1", "_2", ... after the stamp.
    // Returns the path written.
    std::string WriteRaw(const std::string& stamp, const std::vector<std::int16_t>& samples) const;
    // Appends the line of the two bodies to folder + "skeleton.csv" (after the header when
    // the file is new). Anything but exactly two bodies writes nothing and throws. Returns the
    // CSV path.
    std::string AppendSkeletons(const std::string& stamp, const std::vector<SkeletonCsv::Body>& bodies) const;
    // The same for the platform's bodies.
    std::string AppendSkeletons(const std::string& stamp,
                                const std::vector<std::shared_ptr<Platform::DaDorira::ARBody>>& bodies) const;

private:
    void MakeFolder() const;

    std::string folder_;
};

}  // namespace Vantrix::V0::DaDorira::Sample
