#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vantrix::V0::Hand {

// The gesture network's model files: the local copy "result.zvk" in the app's persistent data
// folder that the NN runtime opens, refreshed from a model a developer placed on the device
// ("/data/local/tmp/vantrix/config/result.bytes", which takes precedence) or from the model
// packaged with the app (resource "result"). A copy is made only when the local file is
// missing or differs by MD5 digest. A device model that is a symbolic link is never read.
// Copies never write through a link: the local file is replaced whole (a temporary file and a
// rename), so a link planted at its place is removed, not followed.
//
// Phone paths (Engine::DeviceFiles); main thread.
class GestureModelFiles {
public:
    static constexpr const char* ZvkFile = "result.zvk";
    static constexpr const char* pathToLocalFile = "/data/local/tmp/vantrix/config/result.bytes";
    static constexpr const char* ResourceName = "result";
    static constexpr const char* ReplacedFromResources = "Hand model file replaced with new file from Resources.";

    // Receives the message of every replacement made with messages on.
    using Notify = std::function<void(const std::string& msg)>;
    explicit GestureModelFiles(Notify notify = {}) : notify_(std::move(notify)) {}

    // The local model's phone path.
    static std::string LocalPath();

    // Chooses the source and refreshes the local copy: missing ("File not existing. Creating
    // new one" at Debug) from the device model if there is one, else the packaged one; else
    // from the device model when it differs; else from the packaged model when it differs.
    // Returns whether a local model exists afterwards.
    bool Refresh(bool showMsg);

    // Copies the device model over the local one; the local path, or none.
    std::optional<std::string> GetData(bool showMsg);
    // Copies the packaged model over the local one; the local path, or none.
    std::optional<std::string> GetDataFromResources(bool showMsg);
    bool ModelFilesEqual() const;
    bool ModelFilesEqualResources() const;
    static std::array<std::uint8_t, 16> Checksum(const std::vector<std::uint8_t>& content);
    // Removes the local model (the app goes to the background); a missing one is no failure.
    static void DeleteLocal();

    // "Hand model file replaced.\nCreated on M/d/yyyy \nat h:mm AM" for a local time.
    static std::string ReplacedMessage(std::int64_t unixSeconds);

private:
    static bool DeviceModelUsable();
    bool WriteLocal(const std::vector<std::uint8_t>& bytes) const;

    Notify notify_;
};

}  // namespace Vantrix::V0::Hand
