#pragma once

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The shaders of the platform's camera background (BufferedBackgroundRenderer):
// "DaDorira/ARBackground" copies the camera texture ("_MainTex") into a ring texture, mapping
// the target's corners to the camera-texture coordinates "_UvLeftTopBottom" (left-top u, v,
// left-bottom u, v) and "_UvRightTopBottom"; "DaDorira/BackgroundRender" draws a ring texture
// (already in screen orientation) over the screen; "DaDorira/ARFrameBackground" turns the Y
// ("_MainTex"), U ("_UTex") and V ("_VTex") planes into colour (BT.601, limited range),
// reading the picture through "_ScaleOffset" and "_ScreenRotation" (portrait: picture u = z +
// x * screen v, v = w + y * screen u; landscape: u = w + y * (1 - screen u), v = 1 - (z + x *
// screen v); picture v counts rows from the top). "DaDorira/ScreenRotation" draws "_MainTex"
// turned by the sample's "_ScreenRotation" code (landscape left 1, landscape right 2, portrait 3,
// portrait upside down 4; others draw it unturned) as the display turns the camera picture.
void RegisterDaDoriraShaders();

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
