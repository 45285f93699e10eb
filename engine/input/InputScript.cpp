/*
 * Turns a JSON timeline into input events, refusing it as a whole at the first bad field. Parse
 * walks the entries and checks that their times never go back, and ReadEntry expands each one into
 * one or more events. A bad field travels up as a JsonFieldError, which Read turns into a
 * FileError. The result is in entry order, not time order: a long drag's later events stand before
 * those of the next entry, and Input::Queue sorts them in.
 */
#include "engine/input/InputScript.h"

#include <cmath>

namespace Engine {
namespace {

Vector2 Point(const JsonReader& r) {
    const auto v = r.Numbers(2);
    return {static_cast<float>(v[0]), static_cast<float>(v[1])};
}

KeyCode Key(const JsonReader& r) {
    const std::string name = r.String(32);
    auto k = KeyCodeFromName(name);
    // Relies on Fail throwing: reading `*k` below is only valid when a key was found.
    if (!k) r.Fail("unknown key \"" + name + "\"");
    return *k;
}

// A press that lifts after the entry's "hold" (default 0.1 s): `down` now, `up` later.
void PressAndRelease(const JsonReader& e, InputEvent ev, InputEvent::Kind down,
                     InputEvent::Kind up, std::vector<InputEvent>& out) {
    // With a hold of 0 both events get the same time; Input then delays the release by a frame,
    // provided the down comes first in `out`.
    const double hold = e.Has("hold") ? e.Field("hold").NumberIn(0, 60) : 0.1;
    ev.kind = down;
    out.push_back(ev);
    ev.kind = up;
    // `ev` is a copy, so the caller's event keeps its time. A tap at 0.1 with hold 0.1 gives a
    // down at 0.1 and an up at 0.2.
    ev.time += hold;
    out.push_back(ev);
}

int Finger(const JsonReader& e) {
    auto f = e.Optional("finger");
    // Overlapping entries without "finger" all drive finger 0, so a second down would act as a
    // move of the first touch.
    return f ? static_cast<int>(f->Integer(0, 9)) : 0;
}

void ReadEntry(const JsonReader& e, double time, std::vector<InputEvent>& out) {
    // The kind is read first because it decides which fields ExpectObject accepts for the entry.
    const std::string kind = e.Field("kind").OneOf({"tap", "drag", "touchDown", "touchMove",
                                                    "touchUp", "key", "keyDown", "keyUp", "text",
                                                    "acceleration", "orientation"});
    InputEvent ev;
    ev.time = time;
    if (kind == "tap") {
        e.ExpectObject({"time", "kind", "position", "finger", "hold"});
        ev.finger = Finger(e);
        ev.position = Point(e.Field("position"));
        PressAndRelease(e, ev, InputEvent::Kind::TouchDown, InputEvent::Kind::TouchUp, out);
    } else if (kind == "drag") {
        e.ExpectObject({"time", "kind", "from", "to", "duration", "finger", "steps"});
        ev.finger = Finger(e);
        const Vector2 from = Point(e.Field("from")), to = Point(e.Field("to"));
        const double duration = e.Field("duration").NumberIn(0, 600);
        // At least one step, so the division below never meets zero.
        const int steps = e.Has("steps") ? static_cast<int>(e.Field("steps").Integer(1, 1000)) : 10;
        ev.kind = InputEvent::Kind::TouchDown;
        ev.position = from;
        out.push_back(ev);
        for (int i = 1; i <= steps; ++i) {
            // For 3 steps over 0.1 s from (0, 0) to (100, 50), i = 2 gives k = 0.667: a move at
            // 0.067 s to about (66.7, 33.3).
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            ev.kind = InputEvent::Kind::TouchMove;
            ev.time = time + duration * k;
            ev.position = from + (to - from) * k;
            out.push_back(ev);
        }
        // The lift reuses the last move's time and position, so a drag makes steps + 2 events, 12
        // by default.
        ev.kind = InputEvent::Kind::TouchUp;
        out.push_back(ev);
    } else if (kind == "touchDown" || kind == "touchMove" || kind == "touchUp") {
        e.ExpectObject({"time", "kind", "position", "finger"});
        ev.finger = Finger(e);
        ev.position = Point(e.Field("position"));
        ev.kind = kind == "touchDown"   ? InputEvent::Kind::TouchDown
                  : kind == "touchMove" ? InputEvent::Kind::TouchMove
                                        : InputEvent::Kind::TouchUp;
        out.push_back(ev);
    } else if (kind == "key") {
        e.ExpectObject({"time", "kind", "key", "hold"});
        ev.key = Key(e.Field("key"));
        PressAndRelease(e, ev, InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp, out);
    } else if (kind == "keyDown" || kind == "keyUp") {
        e.ExpectObject({"time", "kind", "key"});
        ev.key = Key(e.Field("key"));
        ev.kind = kind == "keyDown" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        out.push_back(ev);
    } else if (kind == "text") {
        e.ExpectObject({"time", "kind", "text"});
        ev.kind = InputEvent::Kind::Text;
        ev.text = e.Field("text").String(4096);
        out.push_back(ev);
    } else if (kind == "acceleration") {
        e.ExpectObject({"time", "kind", "value"});
        const auto v = e.Field("value").Numbers(3);
        ev.kind = InputEvent::Kind::Acceleration;
        ev.vector = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
        out.push_back(ev);
    } else {
        // Only "orientation" is left here; a new kind added to the list above needs its own branch
        // before this one.
        e.ExpectObject({"time", "kind", "value"});
        const std::string o = e.Field("value").OneOf({"Portrait", "PortraitUpsideDown",
                                                      "LandscapeLeft", "LandscapeRight", "FaceUp",
                                                      "FaceDown"});
        static constexpr std::pair<std::string_view, DeviceOrientation> kNames[] = {
            {"Portrait", DeviceOrientation::Portrait},
            {"PortraitUpsideDown", DeviceOrientation::PortraitUpsideDown},
            {"LandscapeLeft", DeviceOrientation::LandscapeLeft},
            {"LandscapeRight", DeviceOrientation::LandscapeRight},
            {"FaceUp", DeviceOrientation::FaceUp},
            {"FaceDown", DeviceOrientation::FaceDown}};
        // The table covers the names OneOf lists, so a match is found; a name added to one must be
        // added to the other.
        for (const auto& [name, value] : kNames)
            if (name == o) ev.orientation = value;
        ev.kind = InputEvent::Kind::Orientation;
        out.push_back(ev);
    }
}

}  // namespace

std::vector<InputEvent> InputScript::Parse(const JsonReader& timeline) {
    // The limit counts entries, not events, and a single drag can yield up to 1002 events.
    const std::size_t n = timeline.ArraySize(0, kMaxEntries);
    std::vector<InputEvent> out;
    double previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const JsonReader e = timeline.Element(i);
        if (!e.IsObject()) e.Fail("expected an object");
        const JsonReader t = e.Field("time");
        const double time = t.NumberIn(0, 1e7);
        // Equal times pass, so several entries can start together. Failing through `t` makes the
        // error name the entry's time field.
        if (time < previous)
            t.Fail("time " + std::to_string(time) + " lies before the entry above (" +
                   std::to_string(previous) + ")");
        previous = time;
        ReadEntry(e, time, out);
    }
    return out;
}

std::optional<std::vector<InputEvent>> InputScript::Read(const JsonReader& timeline,
                                                         const std::string& file,
                                                         FileError& error) {
    try {
        // `error` is written only on failure, and events read before the bad entry are dropped
        // with the exception.
        return Parse(timeline);
    } catch (const JsonFieldError& e) {
        error = {file, e.Field(), e.Reason()};
        return std::nullopt;
    }
}

}  // namespace Engine
