/*
 * Models the screen as one static state that the accessors read and change. The native size is
 * stored for portrait, and width() and height() swap it when the current orientation is landscape.
 * Orientation requests and device turns both go through Follow(), which settles the current one.
 * frameBuffer() compares its size with the present state on each call, so setters need not touch
 * the buffer.
 */
#include "engine/render/Screen.h"

#include <memory>
#include <string>

#include "engine/core/Console.h"

namespace Engine {
namespace {

struct ScreenState {
    int nativeWidth = 1080;
    int nativeHeight = 2340;
    float dpi = 420.0f;
    // What the app asked for, possibly AutoRotation; current is what is in effect, and device is
    // how the phone is held. They are kept apart so that a turn made under a fixed orientation is
    // remembered for a later switch to AutoRotation.
    ScreenOrientation requested = ScreenOrientation::Portrait;
    ScreenOrientation current = ScreenOrientation::Portrait;
    ScreenOrientation device = ScreenOrientation::Portrait;
    bool toPortrait = true;
    bool toPortraitUpsideDown = true;
    bool toLandscapeLeft = true;
    bool toLandscapeRight = true;
    float scale = 1.0f;
    std::unique_ptr<RenderTexture> frameBuffer;
};

ScreenState& State() {
    static ScreenState s;
    return s;
}

bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

bool Allowed(const ScreenState& s, ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return s.toPortrait;
        case ScreenOrientation::PortraitUpsideDown: return s.toPortraitUpsideDown;
        case ScreenOrientation::LandscapeLeft: return s.toLandscapeLeft;
        case ScreenOrientation::LandscapeRight: return s.toLandscapeRight;
        // AutoRotation and Unknown are not positions a screen can be in, so they are never allowed
        // as one.
        default: return false;
    }
}

// Under AutoRotation the screen takes the device's orientation when allowed, else keeps its own.
void Follow(ScreenState& s) {
    if (s.requested == ScreenOrientation::AutoRotation) {
        // With LandscapeLeft disallowed, turning a portrait phone that way leaves current at
        // Portrait.
        if (Allowed(s, s.device)) s.current = s.device;
    } else if (s.requested != ScreenOrientation::Unknown) {
        s.current = s.requested;
    }
}

}  // namespace

int Screen::width() {
    const auto& s = State();
    // At the default 1080 x 2340, landscape gives a width of 2340, and height() returns 1080.
    return IsLandscape(s.current) ? s.nativeHeight : s.nativeWidth;
}

int Screen::height() {
    const auto& s = State();
    return IsLandscape(s.current) ? s.nativeWidth : s.nativeHeight;
}

float Screen::dpi() { return State().dpi; }
ScreenOrientation Screen::orientation() { return State().current; }

void Screen::orientation(ScreenOrientation o) {
    auto& s = State();
    s.requested = o;
    // Applies at once: a switch to AutoRotation takes up the last device orientation without
    // waiting for the next turn.
    Follow(s);
}

bool Screen::autoRotation() { return State().requested == ScreenOrientation::AutoRotation; }
bool Screen::autorotateToPortrait() { return State().toPortrait; }
// The flag setters only store their value; it is consulted the next time Follow() runs.
void Screen::autorotateToPortrait(bool a) { State().toPortrait = a; }
bool Screen::autorotateToPortraitUpsideDown() { return State().toPortraitUpsideDown; }
void Screen::autorotateToPortraitUpsideDown(bool a) { State().toPortraitUpsideDown = a; }
bool Screen::autorotateToLandscapeLeft() { return State().toLandscapeLeft; }
void Screen::autorotateToLandscapeLeft(bool a) { State().toLandscapeLeft = a; }
bool Screen::autorotateToLandscapeRight() { return State().toLandscapeRight; }
void Screen::autorotateToLandscapeRight(bool a) { State().toLandscapeRight = a; }

void Screen::SetNativeResolution(int portraitWidth, int portraitHeight, float dpi) {
    // Written as !(dpi > 0) so that NaN is refused too. A refused call changes none of the three
    // values.
    if (portraitWidth <= 0 || portraitHeight <= 0 || portraitWidth > RenderTexture::kMaxSize ||
        portraitHeight > RenderTexture::kMaxSize || !(dpi > 0.0f)) {
        Console::LogError("Screen: invalid resolution " + std::to_string(portraitWidth) + "x" +
                          std::to_string(portraitHeight) + " at " + std::to_string(dpi) + " dpi");
        return;
    }
    auto& s = State();
    s.nativeWidth = portraitWidth;
    s.nativeHeight = portraitHeight;
    s.dpi = dpi;
}

void Screen::SetDeviceOrientation(ScreenOrientation physical) {
    auto& s = State();
    if (physical == ScreenOrientation::AutoRotation || physical == ScreenOrientation::Unknown)
        return;
    s.device = physical;
    Follow(s);
}

ScreenOrientation Screen::deviceOrientation() { return State().device; }

float Screen::renderScale() { return State().scale; }

void Screen::renderScale(float scale) {
    // The negated test also rejects NaN, which a plain scale <= 0 || scale > 4 would let through.
    if (!(scale > 0.0f && scale <= 4.0f)) {
        Console::LogError("Screen: render scale " + std::to_string(scale) + " outside (0, 4]");
        return;
    }
    State().scale = scale;
}

RenderTexture& Screen::frameBuffer() {
    auto& s = State();
    // 1080 at scale 0.5 gives 540. A tiny scale would round to 0, so each side is held to at least
    // 1.
    int w = Mathf::Max(1, Mathf::RoundToInt(width() * s.scale));
    int h = Mathf::Max(1, Mathf::RoundToInt(height() * s.scale));
    if (!s.frameBuffer || s.frameBuffer->width() != w || s.frameBuffer->height() != h) {
        if (!s.frameBuffer) {
            s.frameBuffer = std::make_unique<RenderTexture>(w, h, 24);
            s.frameBuffer->name("Screen");
        } else {
            // The size setters refuse while the buffers exist, so Release() has to come first.
            // Resizing the same object keeps earlier references to it valid, though its pixels are
            // lost and pointers from Target() go stale.
            s.frameBuffer->Release();
            s.frameBuffer->width(w);
            s.frameBuffer->height(h);
        }
        s.frameBuffer->Create();
    }
    return *s.frameBuffer;
}

void Screen::Reset() {
    auto& s = State();
    // Assigning a fresh state would destroy the frame buffer, so it is moved out and put back.
    // References to it stay valid, and the next frameBuffer() call adjusts its size if the
    // defaults differ.
    auto fb = std::move(s.frameBuffer);
    s = ScreenState{};
    s.frameBuffer = std::move(fb);
}

}  // namespace Engine
