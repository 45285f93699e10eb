#pragma once

#include <msgpack.hpp>
#include <optional>

namespace Vantrix::V0::Wire {

// The memory one decode parses into. Each thread keeps one zone and hands it to its outermost
// decode, cleared afterwards (its first chunk stays, so a decode allocates nothing for the
// parse); a decode started while the thread's zone is in use (a codec that decodes again from
// inside a decode) gets a zone of its own.
class ScratchZone {
public:
    ScratchZone() {
        Slot& slot = ThreadSlot();
        if (!slot.busy) {
            slot.busy = true;
            zone_ = &slot.zone;
        } else {
            zone_ = &own_.emplace();
        }
    }
    ~ScratchZone() {
        Slot& slot = ThreadSlot();
        if (zone_ == &slot.zone) {
            slot.zone.clear();
            slot.busy = false;
        }
    }
    ScratchZone(const ScratchZone&) = delete;
    ScratchZone& operator=(const ScratchZone&) = delete;

    msgpack::zone& get() { return *zone_; }

private:
    struct Slot {
        msgpack::zone zone;
        bool busy = false;
    };
    static Slot& ThreadSlot() {
        thread_local Slot slot;
        return slot;
    }

    msgpack::zone* zone_;
    std::optional<msgpack::zone> own_;
};

}  // namespace Vantrix::V0::Wire
