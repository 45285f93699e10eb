/*
 * Runs a coroutine that wakes at a fixed interval, reads the current state of the marker generator
 * and the time-stamp display, and logs it as one line. Both objects are looked up afresh on each
 * round, so no pointer to them is held across a wait and either may be absent. The helper
 * functions each turn one part of the display into a piece of text that begins with "; ", which
 * lets the pieces be joined in order without further separators.
 */
#include "app/dadoriademo/MarkersReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/render/TextureTypes.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "sdk/dadorira/MarkerGenerator.h"
#include "sdk/dadorira/sample/DaDoriraTimeStamp.h"

namespace KvApp {

using Vantrix::ThirdParty::DaDoriraConnector::MarkerGenerator;
using Vantrix::V0::DaDorira::Sample::DaDoriraTimeStamp;

namespace {

// The mean colour of the texels [x0, x1) x [y0, y1) (row 0 at the bottom), "(r, g, b)".
std::string MeanColour(const Engine::Texture2D& picture, int x0, int x1, int y0, int y1) {
    // The texels come as one row-major array, so a texel sits at y * width + x. The caller must
    // keep the rectangle inside the picture, as nothing is clamped here.
    const std::vector<Engine::Color32> texels = picture.GetPixels32();
    long sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Engine::Color32& c = texels[static_cast<std::size_t>(y) * picture.width() + x];
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++count;
        }
    // An empty rectangle has no mean, and this return also keeps the divisions below from dividing
    // by zero.
    if (count == 0) return "(-)";
    return "(" + std::to_string(sum[0] / count) + ", " + std::to_string(sum[1] / count) + ", " +
           std::to_string(sum[2] / count) + ")";
}

// The grabbed colour picture: its size, whether the image shows it, and the mean colours of
// its centre and of its top and bottom eighths, so a run tells what the camera saw and which
// way up the grab is.
std::string ColourGrab(const DaDoriraTimeStamp& stamp) {
    const auto& picture = stamp.GrabbedColor();
    // Eight texels is the least size at which the regions below are non-empty: at width 8 the
    // centre spans columns 3 to 4, exclusive, while at width 7 both bounds would be 3.
    if (!picture || picture->width() < 8 || picture->height() < 8) return "; no colour grab";
    const int w = picture->width(), h = picture->height();
    const bool shown = stamp.ColorImage && stamp.ColorImage->texture == picture;
    // For a 640x480 grab the centre is x 280 to 360 and y 210 to 270, the top is rows 420 to 480
    // and the bottom rows 0 to 60, upper bounds excluded.
    return "; colour grab " + std::to_string(w) + "x" + std::to_string(h) +
           (shown ? " shown" : " hidden") + ", centre " +
           MeanColour(*picture, w * 7 / 16, w * 9 / 16, h * 7 / 16, h * 9 / 16) + ", top " +
           MeanColour(*picture, 0, w, h - h / 8, h) + ", bottom " +
           MeanColour(*picture, 0, w, 0, h / 8);
}

// The grabbed depth picture: its size, whether the image shows it, and the median depth (low
// 13 bits, mm) of the valid samples of its centre 5 x 5.
std::string DepthGrab(const DaDoriraTimeStamp& stamp) {
    const auto& picture = stamp.GrabbedDepth();
    // A side of at least 5 keeps the 5 x 5 window inside the picture, and the two-byte check
    // matches the way samples are read below.
    if (!picture || picture->width() < 5 || picture->height() < 5 ||
        Engine::BytesPerTexel(picture->format()) != sizeof(std::uint16_t))
        return "; no depth grab";
    const int w = picture->width(), h = picture->height();
    const auto bytes = picture->GetRawTextureData();
    std::vector<int> centre;
    for (int y = h / 2 - 2; y <= h / 2 + 2; ++y)
        for (int x = w / 2 - 2; x <= w / 2 + 2; ++x) {
            std::uint16_t sample;
            // The picture is raw bytes, so the sample is copied out rather than read through a
            // cast pointer, which avoids alignment and aliasing trouble.
            std::memcpy(&sample,
                        bytes.data() + (static_cast<std::size_t>(y) * w + x) * sizeof sample,
                        sizeof sample);
            // The mask drops the top three bits: a raw 9392 (8192 + 1200) gives 1200 mm. The
            // values 0 and 8191 are left out of the median.
            const int mm = sample & 8191;
            if (mm > 0 && mm < 8191) centre.push_back(mm);
        }
    const bool shown = stamp.DepthImage && stamp.DepthImage->texture == picture;
    std::string text = "; depth grab " + std::to_string(w) + "x" + std::to_string(h) +
                       (shown ? " shown" : " hidden");
    if (centre.empty()) return text + ", centre no depth";
    // Only the middle element needs to be in its sorted place. With an even count this is the
    // upper middle: 900, 1000, 1100 and 1200 give 1100.
    std::nth_element(centre.begin(), centre.begin() + centre.size() / 2, centre.end());
    return text + ", centre " + std::to_string(centre[centre.size() / 2]) + " mm";
}

std::string Rotation(const DaDoriraTimeStamp& stamp) {
    const auto& material = stamp.RotationMaterial;
    if (!material || !material->HasProperty("_ScreenRotation")) return "; screen rotation unset";
    return "; screen rotation " + std::to_string(material->GetInt("_ScreenRotation"));
}

}  // namespace

void MarkersReport::Start() { StartCoroutine(Run()); }

Engine::Routine MarkersReport::Run() {
    for (;;) {
        // A zero or negative interval falls back to one second. The field is read again on each
        // round, so a change takes effect at the next wait.
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        std::string names;
        std::size_t count = 0;
        if (auto* generator = Engine::Object::FindObjectOfType<MarkerGenerator>()) {
            for (const auto& [index, marker] : generator->MarkerVisualisers()) {
                if (!marker || !marker->Image) continue;
                // The old count picks the separator, so the first name follows a colon and later
                // ones a comma. Markers skipped above aren't counted.
                names += (count++ ? ", " : ": ") + marker->Image->GetName();
            }
        }
        std::string stamps;
        if (auto* stamp = Engine::Object::FindObjectOfType<DaDoriraTimeStamp>()) {
            if (stamp->TextA && stamp->TextB) stamps = "; time stamps " + stamp->TextA->text + " / " + stamp->TextB->text;
            stamps += ColourGrab(*stamp) + DepthGrab(*stamp) + Rotation(*stamp);
        }
        char head[64];
        std::snprintf(head, sizeof head, "[Markers] t=%.2fs markers %zu", Engine::Time::timeAsDouble(), count);
        Engine::Console::Log(head + names + stamps);
    }
}

}  // namespace KvApp
