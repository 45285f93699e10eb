#pragma once

namespace KvApp::SDK {

// The sky scenes' mixing shader "Kvar/Sky/Mix": the colour picture "_MainTex" (rows top
// first), tinted by "_Color", drawn with the sky cut out where the mask "_SubTex" (R8, rows top
// first) says sky, so whatever was drawn behind (the replacement sky) shows through. "_Alph"
// (0 ... 1) scales the cut-out, "_UseAlph" below 0 draws the picture whole, and "_MaskRect"
// (x, y, width, height in picture UV, top-left origin; whole picture by default) is the part of
// the picture that the mask covers (no sky outside it). "Kvar/Sky/MixYUV" is the same for a
// picture given as its planes: Y "_Tex_Y", U "_Tex_U" and V "_Tex_V" (R8, U and V at half
// size), converted as the camera's built-in conversion does. Registered once at start-up.
void RegisterSkyShaders();

}  // namespace KvApp::SDK
