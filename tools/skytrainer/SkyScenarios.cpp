/*
 * Generates random rooms with windows, sky, light, furniture and a phone track, as JSON together
 * with the list of frames to render. Everything comes from one SkyRandom passed by reference
 * through the helpers, so a seed fixes the whole scenario, and adding, removing or moving a draw
 * changes all that follows it. The windows are made before the track, because each keyframe picks
 * one of them to look at.
 */
#include "tools/skytrainer/SkyScenarios.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/skytrainer/SkyRandom.h"

namespace KvarTools {
namespace {

using nlohmann::json;

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

json Colour(SkyRandom& r, std::array<int, 3> lo, std::array<int, 3> hi) {
    json c = json::array();
    // Both ends are included: 36 to 96 draws Below(61), which gives 0 to 60.
    for (int k = 0; k < 3; ++k) c.push_back(lo[k] + r.Below(hi[k] - lo[k] + 1));
    return c;
}

// A colour near `base` (each channel within +-spread), kept to 0 ... 255.
json Near(SkyRandom& r, std::array<int, 3> base, int spread) {
    json c = json::array();
    const int shift = r.Below(2 * spread + 1) - spread;  // brightness
    for (int k = 0; k < 3; ++k) {
        // The common shift and the channel's own offset add up: with spread 24 they reach 24 and
        // 12, so a channel can lie up to 36 from its base before the clamp.
        c.push_back(std::clamp(base[k] + shift + r.Below(spread + 1) - spread / 2, 0, 255));
    }
    return c;
}

json Surface(SkyRandom& r, json colour, const std::vector<const char*>& textures, double scaleLo,
             double scaleHi) {
    // Braced lists are evaluated left to right, so the texture is drawn before the scale and the
    // result is the same with each compiler.
    return {{"color", std::move(colour)},
            {"texture", textures[static_cast<size_t>(r.Below(static_cast<int>(textures.size())))]},
            {"scale", Round3(r.Uniform(scaleLo, scaleHi))}};
}

// Interior colours: whites, creams, greys, pastels and a few strong accents.
json WallColour(SkyRandom& r) {
    static const std::array<std::array<int, 3>, 12> kBases = {{{236, 232, 222},
                                                                {214, 204, 184},
                                                                {200, 200, 198},
                                                                {226, 214, 190},
                                                                {150, 168, 180},
                                                                {182, 196, 170},
                                                                {210, 180, 168},
                                                                {168, 150, 132},
                                                                {120, 124, 130},
                                                                {190, 200, 214},
                                                                {176, 92, 72},
                                                                {84, 100, 128}}};
    return Near(r, kBases[static_cast<size_t>(r.Below(static_cast<int>(kBases.size())))], 24);
}

json Sky(SkyRandom& r) {
    json s;
    const int kind = r.Below(4);
    // Stands for clear day and sunset; overcast and dusk draw again below and replace it.
    double clouds = r.Uniform(0.0, 0.75);
    if (kind == 0) {  // clear day
        s["zenith"] = Colour(r, {36, 86, 176}, {96, 146, 238});
        s["horizon"] = Colour(r, {156, 186, 214}, {212, 228, 250});
    } else if (kind == 1) {  // overcast
        // Gives 176 to 225. The horizon's base lies above the zenith's in each channel, so an
        // overcast sky tends to brighten downwards.
        const int g = 176 + r.Below(50);
        s["zenith"] = Near(r, {g - 6, g, g + 12}, 10);
        s["horizon"] = Near(r, {g + 14, g + 18, g + 24}, 8);
        clouds = r.Uniform(0.45, 0.95);
    } else if (kind == 2) {  // sunset
        s["zenith"] = Colour(r, {46, 56, 120}, {96, 104, 186});
        s["horizon"] = Colour(r, {214, 124, 72}, {252, 186, 140});
    } else {  // dusk
        s["zenith"] = Colour(r, {18, 26, 64}, {44, 54, 112});
        s["horizon"] = Colour(r, {150, 110, 124}, {206, 150, 170});
        clouds = r.Uniform(0.0, 0.4);
    }
    static const std::array<std::array<int, 3>, 4> kGround = {
        {{96, 118, 78}, {120, 104, 80}, {118, 120, 122}, {70, 92, 66}}};
    s["ground"] = Near(r, kGround[static_cast<size_t>(r.Below(4))], 20);
    s["clouds"] = Round3(clouds);
    s["cloud_scale"] = Round3(r.Uniform(0.5, 3.0));
    return s;
}

// A window by its centre and size: along is the centre's x on the north and south walls and its z
// on the others, height the centre's distance from the floor.
struct Window {
    std::string wall;
    double along, height, w, h;
};

}  // namespace

SkyScenario SkyScenarios::Generate(std::uint64_t seed, const std::string& file, int frames) {
    SkyRandom r(seed);
    const double width = Round3(r.Uniform(3.0, 7.0)), depth = Round3(r.Uniform(3.0, 7.0));
    const double height = Round3(r.Uniform(2.4, 3.2));
    // The room is centred on the origin in x and z, with its floor at y = 0.
    const double x0 = -width / 2, x1 = width / 2, z0 = -depth / 2, z1 = depth / 2;

    json room;
    room["min"] = {x0, 0.0, z0};
    room["max"] = {x1, height, z1};
    room["floor"] = Surface(r, Colour(r, {80, 60, 40}, {200, 180, 160}), {"wood", "carpet", "tiles", "none"}, 0.4, 1.5);
    room["ceiling"] = Surface(r, Near(r, {238, 236, 230}, 14), {"plaster", "tiles"}, 0.8, 2.0);
    // Naming plaster twice gives it two chances in five.
    room["walls"] = Surface(r, WallColour(r), {"plaster", "plaster", "stripes", "tiles", "fabric"}, 0.4, 1.6);
    static const char* kWalls[4] = {"north", "south", "west", "east"};
    for (const char* wall : kWalls) {
        if (r.Chance(0.3)) room[wall] = Surface(r, WallColour(r), {"plaster", "wood", "checker"}, 0.4, 1.6);
    }

    // Windows, each on a wall of its own.
    std::vector<Window> windows;
    const int count = 1 + r.Below(3);
    int first = r.Below(4);
    for (int k = 0; k < count; ++k) {
        Window win;
        // At most three windows on consecutive entries of four walls cannot share a wall: first =
        // 3 with three windows gives east, north, south.
        win.wall = kWalls[(first + k) % 4];
        const bool alongX = win.wall == "north" || win.wall == "south";
        const double lo = alongX ? x0 : z0, hi = alongX ? x1 : z1;
        const double len = hi - lo;
        if (r.Chance(0.12)) {  // a wall of glass
            win.w = len - 0.3;
            win.h = height - 0.5;
            win.along = (lo + hi) / 2;
            // The pane's lower edge is at 0.3 and its upper edge 0.2 below the ceiling: a height
            // of 2.4 gives h 1.9, centre 1.25 and top 2.2.
            win.height = 0.3 + win.h / 2;
        } else {
            win.w = r.Uniform(0.8, std::min(2.8, len - 0.4));
            win.h = r.Uniform(0.8, std::min(1.8, height - 0.6));
            // Keeps the window at least 0.1 from the wall's ends. The range cannot turn over: the
            // shortest wall, 3.0, allows w up to 2.6, which still leaves 0.2 for the centre to
            // move.
            win.along = r.Uniform(lo + win.w / 2 + 0.1, hi - win.w / 2 - 0.1);
            win.height = r.Uniform(0.35 + win.h / 2, height - 0.15 - win.h / 2);
        }
        // Rounded before use, so the track below aims at the same window that the JSON describes.
        win.w = Round3(win.w), win.h = Round3(win.h), win.along = Round3(win.along), win.height = Round3(win.height);
        windows.push_back(win);
        room["windows"].push_back({{"wall", win.wall}, {"center", {win.along, win.height}}, {"size", {win.w, win.h}}});
    }

    json scenario;
    scenario["version"] = 1;
    scenario["description"] = "A generated room with windows for the sky network.";
    scenario["seed"] = seed % 1000003;
    scenario["duration"] = frames;
    scenario["device"] = {{"model", "KT-2300"}};
    scenario["room"] = room;
    scenario["sky"] = Sky(r);
    scenario["light"] = {{"toward_light", {Round3(r.Uniform(-1, 1)), Round3(r.Uniform(0.4, 1.2)), Round3(r.Uniform(-1, 1))}},
                         {"ambient", Round3(r.Uniform(0.35, 0.55))},
                         {"diffuse", Round3(r.Uniform(0.2, 0.4))}};
    // Low furniture anywhere on the floor (never up to the phone's height).
    json boxes = json::array();
    // Zero to three boxes. Each centre lies at half the box's height, which stands it on the
    // floor, and 0.9 at most stays under the phone's lowest height of 1.0.
    for (int k = 0, n = r.Below(4); k < n; ++k) {
        const double bw = r.Uniform(0.4, 1.6), bd = r.Uniform(0.3, 1.0), bh = r.Uniform(0.3, 0.9);
        boxes.push_back({{"name", "box " + std::to_string(k)},
                         {"center", {Round3(r.Uniform(x0 + 0.5, x1 - 0.5)), Round3(bh / 2), Round3(r.Uniform(z0 + 0.5, z1 - 0.5))}},
                         {"size", {Round3(bw), Round3(bh), Round3(bd)}},
                         {"yaw", Round3(r.Uniform(0, 90))},
                         {"surface", Surface(r, WallColour(r), {"wood", "fabric", "none", "tiles"}, 0.3, 1.0)}});
    }
    scenario["boxes"] = boxes;

    // Phone keyframes one second apart, each looking at a point of a window from inside.
    SkyScenario out;
    out.file = file;
    json track = json::array();
    for (int f = 0; f < frames; ++f) {
        const Window& win = windows[static_cast<size_t>(r.Below(static_cast<int>(windows.size())))];
        const double along = win.along + r.Uniform(-0.45, 0.45) * win.w;
        // Aims from a quarter of the window's height below its centre up to its top edge, so the
        // view leans towards the upper part.
        const double up = win.height + r.Uniform(-0.25, 0.5) * win.h;
        // The largest distance from the window's wall, which leaves at least 0.5 to the wall
        // opposite. The smallest room side, 3.0, gives 1.9 to 2.5, so the range from 0.6 on the
        // next line is never empty.
        const double back = r.Uniform(0.8, 1.0) * ((win.wall == "north" || win.wall == "south") ? depth : width) - 0.5;
        const double distance = std::max(0.6, r.Uniform(0.6, back));
        const double side = r.Uniform(-0.4, 0.4);
        const double ph = r.Uniform(1.0, 1.8);
        std::array<double, 3> pos{}, look{};
        if (win.wall == "north" || win.wall == "south") {
            // wz is the window's wall and dir points from it into the room. Only the coordinate
            // along the wall needs the clamp, as distance already limits the other.
            const double wz = win.wall == "north" ? z0 : z1, dir = win.wall == "north" ? 1 : -1;
            pos = {std::clamp(along + side * width, x0 + 0.3, x1 - 0.3), ph, wz + dir * distance};
            look = {along, up, wz};
        } else {
            const double wx = win.wall == "west" ? x0 : x1, dir = win.wall == "west" ? 1 : -1;
            pos = {wx + dir * distance, ph, std::clamp(along + side * depth, z0 + 0.3, z1 - 0.3)};
            look = {wx, up, along};
        }
        // Three in five keyframes are turned by about a quarter, 70 to 110 degrees, the rest by at
        // most 20 either way.
        const double roll = r.Chance(0.6) ? 90 + r.Uniform(-20, 20) : r.Uniform(-20, 20);
        track.push_back({{"t", static_cast<double>(f)},
                         {"position", {Round3(pos[0]), Round3(pos[1]), Round3(pos[2])}},
                         {"look_at", {Round3(look[0]), Round3(look[1]), Round3(look[2])}},
                         {"roll", Round3(roll)}});
        // The frame's time equals its keyframe's, so it is rendered exactly at the drawn pose and
        // not between two. Sizes alternate so that both picture shapes, 16:9 and 4:3, occur.
        out.frames.push_back({static_cast<double>(f), f % 2 == 0 ? 1280 : 640, f % 2 == 0 ? 720 : 480});
    }
    scenario["phone"] = {{"track", track}};
    out.scenario = scenario;
    return out;
}

}  // namespace KvarTools
