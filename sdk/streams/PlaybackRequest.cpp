/*
 * Vets a recorded folder and builds the play request for it. The two steps share no state: For
 * does not look at the folder, so CheckFolder has to come first.
 */
#include "sdk/streams/PlaybackRequest.h"

#include "sdk/streams/ManagerLog.h"
#include "sdk/core/Utils.h"

namespace Vantrix::V0 {

bool PlaybackRequest::CheckFolder(const std::string& path) {
    if (Utils::DirectoryContainsNoSymlinks(path)) return true;
    ManagerLog::Write(LogLevel::Error, "path " + path + " contained symlink");
    return false;
}

std::shared_ptr<Quillbex::PlayProperty> PlaybackRequest::For(const std::string& path) {
    auto play = std::make_shared<Quillbex::PlayProperty>();
    play->TargetDirectory = path;
    play->StartOffset = 0;
    play->Count = 0;
    play->Speed = Quillbex::PlaySpeed::BasedOnFramerate;
    // The next line writes through Mode, so one is created when the record brings none.
    if (!play->Mode) play->Mode = std::make_shared<Quillbex::PlayModeProperty>();
    play->Mode->Repeat = true;
    return play;
}

}  // namespace Vantrix::V0
