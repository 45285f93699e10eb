/*
 * Owns a manager's two framework streams, the live one and the player, and opens each on first
 * use. OpenInto does the opening; OpenWhole wraps it so that a failure leaves nothing open.
 * ReadTarget picks the stream that properties are read from, PreparePlayback readies the player
 * with retries, and PauseLive and Close release what is held. The pause and playing flags decide
 * which stream is handed out.
 */
#include "sdk/streams/ManagerStreams.h"

#include <exception>
#include <utility>

#include "sdk/core/VantrixManager.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/streams/ManagerHelpers.h"
#include "sdk/streams/ManagerLog.h"

namespace Vantrix::V0 {

ManagerStreams::ManagerStreams(Config config) : config_(std::move(config)) {}

ManagerStreams::~ManagerStreams() {
    // A manager closes its streams before it goes; this is the last resort, and a failure
    // here cannot be reported.
    try {
        Close();
    } catch (const std::exception&) {
    }
}

void ManagerStreams::OpenInto(std::shared_ptr<Quillbex::Stream>& slot, std::string_view key,
                              bool coreStreamFirst,
                              const std::function<void(Quillbex::Stream&)>& prepare) {
    VantrixManager& core = Core();
    // Called for its effect alone: the core manager's stream is asked for before this one opens.
    if (coreStreamFirst) core.Stream();
    // The slot is filled before the later steps, so the caller still holds the stream if one of
    // them throws.
    slot = core.QuillbexCore().OpenStream(key);
    if (prepare) prepare(*slot);
    if (config_.receiver) slot->RegisterFrameCallback(config_.receiver);
}

std::shared_ptr<Quillbex::Stream> ManagerStreams::OpenWhole(
    std::string_view key, bool coreStreamFirst, const std::function<void(Quillbex::Stream&)>& prepare) {
    std::shared_ptr<Quillbex::Stream> opened;
    try {
        OpenInto(opened, key, coreStreamFirst, prepare);
    } catch (...) {
        // Nothing half-open stays behind: the next access opens anew.
        try {
            // A failure while disposing is swallowed so that the caller gets the exception that
            // stopped the opening.
            Quillbex::Stream::DisposeHeld(opened);
        } catch (const std::exception&) {
        }
        throw;
    }
    return opened;
}

std::shared_ptr<Quillbex::Stream> ManagerStreams::Live() {
    // While paused, or after a logged open failure, this returns what is held, possibly null, and
    // opens nothing.
    if (!isUnPaused_ || live_ || streamOpenErrorOccured_) return live_;
    if (config_.openFailure == OpenFailure::ReachesCaller) {
        live_ = OpenWhole(config_.streamKey, config_.coreStreamFirst, config_.prepareLive);
        return live_;
    }
    try {
        // Kept as soon as it is open: a failure of a later step leaves it as it is.
        OpenInto(live_, config_.streamKey, config_.coreStreamFirst, config_.prepareLive);
    } catch (const std::exception& e) {
        ManagerLog::Caught(e);
        streamOpenErrorOccured_ = true;
    }
    return live_;
}

bool ManagerStreams::LiveStarted() const { return live_ && live_->IsStarted(); }

std::shared_ptr<Quillbex::Stream> ManagerStreams::Player() {
    if (!player_) player_ = OpenWhole(config_.playerKey, false, config_.preparePlayer);
    return player_;
}

bool ManagerStreams::PlayerStarted() const { return player_ && player_->IsStarted(); }

std::shared_ptr<Quillbex::Stream> ManagerStreams::ReadTarget() {
    if (!isUnPaused_ && !isPlaying_) return nullptr;
    // Until the player has started, reads during a playback still go to the live stream.
    if (isPlaying_ && PlayerStarted()) return player_;
    return Live();
}

std::shared_ptr<Quillbex::Stream> ManagerStreams::PreparePlayback(const Playback& playback) {
    // Only an ApiException from the probe leads to another try, three in all. A failure of Player
    // or SetProperty reaches the caller at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::shared_ptr<Quillbex::Stream> player = Player();
        player->SetProperty(playback.play);
        try {
            if (playback.probe) playback.probe(*player);
            return player;
        } catch (const Quillbex::ApiException&) {
            constexpr std::string_view line = "Start playback failed. Trying again ";
            if (playback.logToDebugFile) {
                ManagerLog::Both(line);
            } else {
                Debug(line);
            }
            // Empties the slot so that the next Player() call opens a new stream.
            Quillbex::Stream::DisposeHeld(player_);
        }
    }
    return nullptr;
}

void ManagerStreams::CloseLive() { Quillbex::Stream::DisposeHeld(live_); }

void ManagerStreams::ClosePlayer() {
    if (!player_) return;
    // Cleared before the disposal, so a failure there does not leave the manager marked as
    // playing.
    isPlaying_ = false;
    Quillbex::Stream::DisposeHeld(player_);
}

bool ManagerStreams::PauseLive(const std::function<void()>& stop) {
    // Set first, so that a call to Live() from within `stop` cannot open a new stream.
    isUnPaused_ = false;
    if (!live_) return false;
    // Noted before `stop` runs, because the return value tells whether the stream was running
    // before the pause.
    const bool started = LiveStarted();
    if (started) stop();
    CloseLive();
    return started;
}

void ManagerStreams::Close() {
    // The player is closed even when closing the live stream throws; the first failure is kept and
    // rethrown at the end.
    std::exception_ptr failure;
    try {
        CloseLive();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        ClosePlayer();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Vantrix::V0
