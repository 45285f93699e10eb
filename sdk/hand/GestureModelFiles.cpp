/*
 * Keeps a local copy of the gesture model in step with one of two sources, a file on the device or
 * the packaged resource. Refresh picks the source, the comparison methods decide whether a copy is
 * due, and GetData or GetDataFromResources reads the whole model into memory and hands it to
 * WriteLocal. A link counts as no usable file on either side, so it never compares equal. The
 * notification goes out only after a successful write.
 */
#include "sdk/hand/GestureModelFiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/Resources.h"
#include "sdk/hand/Md5.h"
#include "sdk/streams/ManagerLog.h"

namespace Vantrix::V0::Hand {
namespace {

std::optional<std::vector<std::uint8_t>> LocalBytes() {
    if (Engine::DeviceFiles::IsSymlink(GestureModelFiles::LocalPath())) return std::nullopt;
    return Engine::DeviceFiles::ReadAllBytes(GestureModelFiles::LocalPath());
}

// A missing or unreadable second file counts as different, which makes Refresh copy.
bool SameDigest(const std::vector<std::uint8_t>& a, const std::optional<std::vector<std::uint8_t>>& b) {
    return b && GestureModelFiles::Checksum(a) == GestureModelFiles::Checksum(*b);
}

}  // namespace

std::string GestureModelFiles::LocalPath() { return Engine::Application::persistentDataPath() + "/" + ZvkFile; }

std::array<std::uint8_t, 16> GestureModelFiles::Checksum(const std::vector<std::uint8_t>& content) {
    return Md5(content);
}

bool GestureModelFiles::DeviceModelUsable() {
    return Engine::DeviceFiles::IsFile(pathToLocalFile) && !Engine::DeviceFiles::IsSymlink(pathToLocalFile);
}

bool GestureModelFiles::Refresh(bool showMsg) {
    const std::string local = LocalPath();
    if (!Engine::DeviceFiles::IsFile(local) || Engine::DeviceFiles::IsSymlink(local)) {
        ManagerLog::Write(LogLevel::Debug, "File not existing. Creating new one");
        // Exists, not DeviceModelUsable, makes the choice: a link at the device path still shuts
        // out the packaged model, and GetData then refuses to read it.
        if (Engine::DeviceFiles::Exists(pathToLocalFile)) {
            GetData(showMsg);
        } else {
            GetDataFromResources(showMsg);
        }
    } else if (Engine::DeviceFiles::Exists(pathToLocalFile)) {
        if (!ModelFilesEqual()) GetData(showMsg);
    } else if (!ModelFilesEqualResources()) {
        GetDataFromResources(showMsg);
    }
    // Judges the file, not the copy: if a copy fails while an older regular file is still in
    // place, the result is true.
    return Engine::DeviceFiles::IsFile(local) && !Engine::DeviceFiles::IsSymlink(local);
}

bool GestureModelFiles::WriteLocal(const std::vector<std::uint8_t>& bytes) const {
    const std::string local = LocalPath();
    Engine::DeviceFiles::CreateDirectory(Engine::Application::persistentDataPath());
    // The write replaces whatever entry stands there (a planted link included) by a new
    // regular file; nothing is written through it.
    if (auto result = Engine::DeviceFiles::WriteAllBytes(local, bytes); !result) {
        ManagerLog::Write(LogLevel::Error, "the gesture model could not be copied: " + result.error);
        return false;
    }
    return true;
}

std::optional<std::string> GestureModelFiles::GetData(bool showMsg) {
    if (!DeviceModelUsable()) return std::nullopt;
    // The message shows the file's modification time; this stays 0, the start of 1970 in UTC, when
    // the path cannot be resolved or lstat fails.
    std::int64_t created = 0;
    if (auto host = Engine::DeviceStorage::Resolve(pathToLocalFile)) {
        struct stat info {};
        if (::lstat(host->c_str(), &info) == 0) created = static_cast<std::int64_t>(info.st_mtime);
    }
    auto bytes = Engine::DeviceFiles::ReadAllBytes(pathToLocalFile);
    if (!bytes || !WriteLocal(*bytes)) return std::nullopt;
    if (showMsg && notify_) notify_(ReplacedMessage(created));
    return LocalPath();
}

std::optional<std::string> GestureModelFiles::GetDataFromResources(bool showMsg) {
    auto bytes = Engine::Resources::LoadBytes(ResourceName);
    if (!bytes || !WriteLocal(*bytes)) return std::nullopt;
    if (showMsg && notify_) notify_(ReplacedFromResources);
    return LocalPath();
}

bool GestureModelFiles::ModelFilesEqual() const {
    if (!DeviceModelUsable()) return false;
    auto device = Engine::DeviceFiles::ReadAllBytes(pathToLocalFile);
    return device && SameDigest(*device, LocalBytes());
}

// A packaged model that cannot be loaded compares as different; if the load fails again in
// GetDataFromResources, that returns before writing and the local file stays as it was.
bool GestureModelFiles::ModelFilesEqualResources() const {
    auto packaged = Engine::Resources::LoadBytes(ResourceName);
    return packaged && SameDigest(*packaged, LocalBytes());
}

void GestureModelFiles::DeleteLocal() { Engine::DeviceFiles::Delete(LocalPath()); }

std::string GestureModelFiles::ReplacedMessage(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Hours 0 and 12 both print as 12: 0:05 gives 12:05 AM, 12:05 gives 12:05 PM and 13:05 gives
    // 1:05 PM.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char date[32], time[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    std::snprintf(date, sizeof date, "%d/%d/%d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    std::snprintf(time, sizeof time, "%d:%02d %s", hour12, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
    return std::string("Hand model file replaced.\nCreated on ") + date + " \nat " + time;
}

}  // namespace Vantrix::V0::Hand
