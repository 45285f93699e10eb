/*
 * Turns a save into files: a depth frame becomes a new raw file, and a pair of skeletons one more
 * line of a shared CSV. Either way the folder is created before the write, the whole content goes
 * to DeviceFiles in one call, and a failed result becomes an exception.
 */
#include "sdk/dadorira/sample/BodyDataFiles.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"

namespace Vantrix::V0::DaDorira::Sample {

namespace {
constexpr const char* kCsvName = "skeleton.csv";
// More saves than this in one millisecond would be a loop gone wrong, not a user.
constexpr int kMaxSameStamp = 1000;
}  // namespace

std::string BodyDataFiles::DefaultFolder() { return Engine::Application::persistentDataPath() + "/bodydata/"; }

std::string BodyDataFiles::Stamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    char stamp[48];
    // Padding keeps the milliseconds three digits wide: 42 ms ends the stamp in "042".
    std::snprintf(stamp, sizeof stamp, "%s%03lld", date, static_cast<long long>(ms));
    return stamp;
}

void BodyDataFiles::MakeFolder() const {
    std::string folder = folder_;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (const auto made = Engine::DeviceFiles::CreateDirectory(folder); !made)
        throw std::runtime_error("body data folder: " + made.error);
}

std::string BodyDataFiles::WriteRaw(const std::string& stamp, const std::vector<std::int16_t>& samples) const {
    MakeFolder();
    std::string path = folder_ + stamp + ".raw";
    // Tries the plain name, then "_1", "_2" and so on up to "_1000", and throws if that is taken
    // too.
    for (int n = 1; Engine::DeviceFiles::Exists(path); ++n) {
        if (n > kMaxSameStamp) throw std::runtime_error(path + ": too many saves with this stamp");
        path = folder_ + stamp + "_" + std::to_string(n) + ".raw";
    }
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Both bytes are cut from the sample's unsigned bit pattern: -2 is 0xfffe and is written
        // as fe ff.
        const auto v = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(v & 0xff);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    if (const auto written = Engine::DeviceFiles::WriteAllBytes(path, bytes, {.refuseSymlinks = true}); !written)
        throw std::runtime_error(written.error);
    return path;
}

std::string BodyDataFiles::AppendSkeletons(
    const std::string& stamp, const std::vector<std::shared_ptr<Platform::DaDorira::ARBody>>& bodies) const {
    std::vector<SkeletonCsv::Body> rows;
    // Null entries are skipped and so don't count towards the two bodies required.
    for (const auto& body : bodies)
        if (body) rows.push_back(SkeletonCsv::Body::Of(*body));
    return AppendSkeletons(stamp, rows);
}

std::string BodyDataFiles::AppendSkeletons(const std::string& stamp, const std::vector<SkeletonCsv::Body>& bodies) const {
    const std::string path = folder_ + kCsvName;
    // Checked before the folder is made, so a wrong count leaves nothing behind, and bodies[0] and
    // bodies[1] below exist.
    if (bodies.size() != static_cast<std::size_t>(SkeletonCsv::kBodies))
        throw std::runtime_error(path + ": " + std::to_string(bodies.size()) + " bodies tracked, the file takes " +
                                 std::to_string(SkeletonCsv::kBodies));
    MakeFolder();
    // Header and first line go out as one text, so no failure between two writes can leave a
    // header alone.
    std::string text = Engine::DeviceFiles::Exists(path) ? std::string() : SkeletonCsv::Header();
    text += SkeletonCsv::Line(stamp, bodies[0], bodies[1]);
    if (const auto appended = Engine::DeviceFiles::AppendAllText(path, text); !appended)
        throw std::runtime_error(appended.error);
    return path;
}

}  // namespace Vantrix::V0::DaDorira::Sample
