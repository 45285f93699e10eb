#pragma once

namespace Engine {

// Registers the shaders of the depth and colour viewers (called by RegisterBuiltinShaders):
//
// "Kvar/Tof/DepthColorMap": "_MainTex" holds raw 16-bit depth samples (RGBA4444 container);
//     the low "_DepthBits" bits (13) are mm, coloured by DepthColorMap between "_MinRange" and
//     "_MaxRange" (mm; 200, 5000); no depth gives "_InvalidColor" (black).
// "Kvar/Tof/Confidence": "_MainTex" raw signed 16-bit confidence, grey = value /
//     "_ConfidenceMax" (4095), clamped.
// "Kvar/Tof/ConfidenceDepthPrivate": the confidence of a private-depth configuration, a 3-bit
//     code in the top bits of each sample (DEPTH16): code 0 is full confidence (white), codes
//     1..7 are 0/7..6/7 grey.
// "Kvar/Tof/PointCloudDepth": unlit points (one "Always" pass) coloured by DepthColorMap's ramp
//     from their distance along the camera's view, between "_MinRange" and "_MaxRange" (mm;
//     200, 5000), times "_Color".
// "Kvar/Color/YUV": "_YTex" (R8 luma, one byte per texel) and "_UVTex" (RGBA4444 container,
//     one V,U byte pair of NV21 per texel, half resolution) to RGB, BT.601 limited range; the
//     global "_YUVShader_paddingCutOff" (1 unless set) is the fraction of the texture width that
//     holds picture.
// "Kvar/Color/Packed": shows "_MainTex" unchanged (BGRA32 and RGB24 textures decode to RGB).
//
// Each multiplies by the vertex colour (the UI element's colour), draws opaque without culling,
// and flips the picture vertically when "_FlipY" is 1 (camera frames arrive top row first,
// textures keep row 0 at the bottom).
void RegisterViewerShaders();

}  // namespace Engine
