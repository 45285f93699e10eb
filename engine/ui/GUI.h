#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextTypes.h"

namespace Engine {

class Rasterizer;

// How an immediate-mode control draws its text.
struct GUIStyle {
    int fontSize = 14;
    Color textColor = Color::white();
    bool richText = true;
    bool wordWrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color background = Color::clear();  // filled behind the text when not clear
};

// A component that draws with GUI each frame implements this and adds itself with
// GUI::AddClient in OnEnable (RemoveClient in OnDisable).
struct IImmediateGUI {
    virtual ~IImmediateGUI() = default;
    virtual void OnGUI() = 0;
};

// The immediate-mode GUI pass: after the canvases, every client's OnGUI runs and its calls
// draw at once over the screen. Rectangles are in GUI space: pixels from the screen's
// top-left corner, y down, transformed by GUI::matrix (scale it to lay out for a reference
// size). Button answers true in the frame in which a finger lifts inside it after going
// down inside it. Outside OnGUI the calls draw nothing. Main thread only.
class GUI {
public:
    static Matrix4x4 matrix;
    static Color color;  // multiplied into everything drawn

    static void Label(const Rect& position, const std::string& text, const GUIStyle& style = {});
    static void Box(const Rect& position, const std::string& text, const GUIStyle& style = {});
    static void Box(const Rect& position, const std::shared_ptr<Texture>& image);
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image);
    static bool Button(const Rect& position, const std::string& text, const GUIStyle& style = {});

    static void AddClient(IImmediateGUI* client);
    static void RemoveClient(IImmediateGUI* client);
    // Runs the pass into the screen's frame buffer (the UI renderer calls this).
    static void RunPass(Rasterizer& raster);

private:
    static void DrawText(const Rect& position, const std::string& text, const GUIStyle& style);
    static void DrawQuad(const Rect& position, const std::shared_ptr<Texture>& image, const Color& c);
};

}  // namespace Engine
