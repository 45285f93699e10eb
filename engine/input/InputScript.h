#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileError.h"
#include "engine/core/JsonReader.h"
#include "engine/input/InputEvent.h"

namespace Engine {

// The input timeline of a scripted run (a scenario's "input" array), turned into the events
// Input::Queue takes. Entries, each with "time" (seconds from the start, never before the
// entry above it) and "kind":
//   "tap"        position [x, y]; optional "finger", "hold" (seconds down, default 0.1)
//   "drag"       from [x, y], to [x, y], duration (s); optional "finger", "steps" (default 10)
//   "touchDown", "touchMove", "touchUp"   position [x, y]; optional "finger"
//   "key"        key ("Escape", "Return", "A", ...); optional "hold" (default 0.1)
//   "keyDown", "keyUp"   key
//   "text"       text (typed characters)
//   "acceleration"   value [x, y, z] in g (replaces the phone track's reading from then on)
//   "orientation"    value ("Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight",
//                    "FaceUp", "FaceDown")
// Positions are screen pixels, origin bottom-left. An unknown kind, a time in the past or a bad
// field refuses the whole timeline with the file, the field and the reason.
class InputScript {
public:
    static constexpr std::size_t kMaxEntries = 100000;

    static std::optional<std::vector<InputEvent>> Read(const JsonReader& timeline,
                                                       const std::string& file, FileError& error);
    // The same for a reader inside a larger document: throws JsonFieldError.
    static std::vector<InputEvent> Parse(const JsonReader& timeline);
};

}  // namespace Engine
