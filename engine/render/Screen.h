#pragma once

#include "engine/render/RenderTexture.h"

namespace Engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The phone's screen: its size in screen pixels for the current orientation, its density, its
// orientation (fixed, or following the device under AutoRotation within the allowed ones) and
// the frame buffer that cameras without target and overlay canvases draw into.
//
// The frame buffer may be rendered at a scale of the screen size (renderScale, 1 by default)
// so that long runs and tests can draw small pictures; everything the app sees (width(),
// height(), UI and camera pixel coordinates) stays in screen pixels.
//
// Main thread only. Defaults: a 1080 x 2340 portrait phone at 420 dpi, scale 1.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();

    // The orientation in effect: never AutoRotation.
    static ScreenOrientation orientation();
    // A fixed orientation, or AutoRotation: follow the device's orientation when it is one of
    // the allowed ones (the autorotateTo* flags).
    static void orientation(ScreenOrientation o);
    static bool autoRotation();
    static bool autorotateToPortrait();
    static void autorotateToPortrait(bool allowed);
    static bool autorotateToPortraitUpsideDown();
    static void autorotateToPortraitUpsideDown(bool allowed);
    static bool autorotateToLandscapeLeft();
    static void autorotateToLandscapeLeft(bool allowed);
    static bool autorotateToLandscapeRight();
    static void autorotateToLandscapeRight(bool allowed);

    // The simulated device: its natural (portrait) resolution and density, and how it is held.
    static void SetNativeResolution(int portraitWidth, int portraitHeight, float dpi);
    static void SetDeviceOrientation(ScreenOrientation physical);
    static ScreenOrientation deviceOrientation();

    // Frame-buffer pixels per screen pixel, in (0, 4]; other values are logged and ignored.
    static float renderScale();
    static void renderScale(float scale);
    // The screen's colour and depth buffers, sized round(width * scale) x round(height *
    // scale); reallocated (cleared) when the size changes.
    static RenderTexture& frameBuffer();

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace Engine
