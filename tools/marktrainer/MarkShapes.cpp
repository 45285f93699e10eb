/*
 * Makes the paths of marks and scribbles as point lists centred on the origin, in whatever unit
 * the given size has. Mark takes one lap of an outline, picks its start and direction and closes
 * it; Scribble composes a path from random draws. Both finish in Place, which sets proportions,
 * size and turn. Scribble and DrawStyle advance the caller's generator state, so the order of
 * their calls is part of the result, while Mark draws nothing.
 */
#include "tools/marktrainer/MarkShapes.h"

#include <algorithm>
#include <cmath>

#include "tools/nettrainer/TrainingRandom.h"

namespace KvarTools {
namespace {

using Vantrix::V0::MarkRecog::ChannelIds;
constexpr double kPi = 3.14159265358979323846;

// A closed outline as corner points (polygons) or dense samples (curves), one lap.
std::vector<MarkPoint> Outline(ChannelIds mark) {
    // Only proportions matter here, since Place rescales the result. The first point is not
    // repeated at the end, as Mark closes the lap; None stays empty.
    std::vector<MarkPoint> p;
    switch (mark) {
        case ChannelIds::Circle:
            for (int i = 0; i < 64; ++i) p.push_back({std::cos(2 * kPi * i / 64), std::sin(2 * kPi * i / 64)});
            break;
        case ChannelIds::Triangle:
            // Corners at 90, 210 and 330 degrees, so one points up; the reverse triangle starts at
            // -90 and points down.
            for (int i = 0; i < 3; ++i) p.push_back({std::cos(kPi / 2 + 2 * kPi * i / 3), std::sin(kPi / 2 + 2 * kPi * i / 3)});
            break;
        case ChannelIds::ReverseTriangle:
            for (int i = 0; i < 3; ++i) p.push_back({std::cos(-kPi / 2 + 2 * kPi * i / 3), std::sin(-kPi / 2 + 2 * kPi * i / 3)});
            break;
        case ChannelIds::Eight:
            // Two loops stacked, crossing in the middle.
            for (int i = 0; i < 96; ++i) {
                const double t = 2 * kPi * i / 96;
                // x runs through two periods while y runs through one, so samples 0 and 48 both
                // fall on the origin, where the loops cross.
                p.push_back({0.6 * std::sin(2 * t), std::sin(t)});
            }
            break;
        case ChannelIds::Star:
            // The five points in one stroke, every second one in turn.
            for (int i = 0; i < 5; ++i) p.push_back({std::cos(kPi / 2 + 4 * kPi * i / 5), std::sin(kPi / 2 + 4 * kPi * i / 5)});
            break;
        case ChannelIds::Heart:
            for (int i = 0; i < 96; ++i) {
                const double t = 2 * kPi * i / 96;
                const double s = std::sin(t);
                // The notch at t = 0 lies at y = 5/16 and the lower tip at t = pi at y = -17/16.
                p.push_back({16 * s * s * s / 16, (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 16});
            }
            break;
        case ChannelIds::None: break;
    }
    return p;
}

// Turns, stretches and sizes a path so that its box's longer side is `size`, centred.
std::vector<MarkPoint> Place(std::vector<MarkPoint> p, double size, double aspect, double rotationDeg) {
    if (p.empty()) return p;
    // Stretched before measuring, so that the longer side still comes out as size.
    for (auto& q : p) q.x *= aspect;
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    // The 1e-9 keeps a path without extent from dividing by zero.
    const double k = size / std::max({x1 - x0, y1 - y0, 1e-9});
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The turn comes last and can widen the box: a square of side 1 turned by 45 degrees spans
    // about 1.41. MarkSamples therefore fits the path to the picture afterwards.
    const double r = rotationDeg * kPi / 180, c = std::cos(r), s = std::sin(r);
    for (auto& q : p) {
        const double x = (q.x - cx) * k, y = (q.y - cy) * k;
        q = {c * x - s * y, s * x + c * y};
    }
    return p;
}

}  // namespace

std::vector<MarkPoint> MarkShapes::Mark(ChannelIds mark, const StrokeStyle& style) {
    std::vector<MarkPoint> lap = Outline(mark);
    const int n = static_cast<int>(lap.size());
    if (n == 0) return {};
    if (style.reverse) std::reverse(lap.begin(), lap.end());
    // Polygons start at a corner, curves anywhere along them; the stroke closes its lap.
    const int first = static_cast<int>(std::floor(std::clamp(style.start, 0.0, 0.999999) * n));
    std::vector<MarkPoint> path;
    for (int i = 0; i <= n; ++i) path.push_back(lap[(first + i) % n]);
    return Place(std::move(path), style.size, style.aspect, style.rotationDeg);
}

std::vector<MarkPoint> MarkShapes::Scribble(std::uint64_t& state, double size, double rotationDeg) {
    auto u = [&](double lo, double hi) { return TrainingRandom::Between(state, lo, hi); };
    std::vector<MarkPoint> p;
    // Kinds 0 to 4 have their own case and the rest fall to default. Each kind takes its own
    // number of draws, so the kind also shifts what later strokes get.
    const int kind = static_cast<int>(TrainingRandom::Uniform(state) * 6);
    switch (kind) {
        case 0: {  // a wavy open curve
            const double f = u(1.0, 3.0), a = u(0.15, 0.5), ph = u(0, 2 * kPi);
            for (int i = 0; i <= 48; ++i) p.push_back({i / 48.0, a * std::sin(ph + f * 2 * kPi * i / 48.0)});
            break;
        }
        case 1: {  // a zigzag
            const int teeth = 2 + static_cast<int>(TrainingRandom::Uniform(state) * 4);
            // Even points lie on the base line and odd ones 0.3 to 1.0 above it. The height is
            // drawn for even points too, then multiplied by zero; skipping that draw would change
            // every later value.
            for (int i = 0; i <= teeth; ++i) p.push_back({static_cast<double>(i) / teeth, (i % 2) * u(0.3, 1.0)});
            break;
        }
        case 2: {  // a spiral of one and a half to two and a half turns
            const double turns = u(1.5, 2.5);
            for (int i = 0; i <= 120; ++i) {
                const double t = turns * 2 * kPi * i / 120, r = 0.15 + 0.85 * i / 120.0;
                p.push_back({r * std::cos(t), r * std::sin(t)});
            }
            break;
        }
        case 3: {  // a line, straight or with one bend
            p.push_back({0, 0});
            if (TrainingRandom::Uniform(state) < 0.5) p.push_back({u(0.3, 0.7), u(-0.4, 0.4)});
            p.push_back({1, u(-0.3, 0.3)});
            break;
        }
        case 4: {  // an arc that stops well short of closing
            // The span is 108 to 216 degrees, which leaves at least 144 open.
            const double span = u(0.6, 1.2) * kPi, a0 = u(0, 2 * kPi);
            for (int i = 0; i <= 40; ++i) p.push_back({std::cos(a0 + span * i / 40), std::sin(a0 + span * i / 40)});
            break;
        }
        default: {  // a random open polyline that wanders off
            MarkPoint q{0, 0};
            double heading = u(0, 2 * kPi);
            const int legs = 3 + static_cast<int>(TrainingRandom::Uniform(state) * 4);
            p.push_back(q);
            for (int i = 0; i < legs; ++i) {
                // Each leg turns at most 1.6 radians, about 92 degrees, from the one before, so
                // the line never doubles straight back.
                heading += u(-1.6, 1.6);
                const double len = u(0.3, 1.0);
                q = {q.x + len * std::cos(heading), q.y + len * std::sin(heading)};
                p.push_back(q);
            }
            break;
        }
    }
    return Place(std::move(p), size, 1.0, rotationDeg);
}

StrokeStyle MarkShapes::DrawStyle(std::uint64_t& state, double maxRotationDeg, double minSize, double maxSize) {
    StrokeStyle s;
    // Always five draws in this order, used or not: Strokes takes a style for scribbles too, where
    // only size and rotation count.
    s.rotationDeg = TrainingRandom::Between(state, -maxRotationDeg, maxRotationDeg);
    // Drawn evenly in the logarithm, since log(0.8) = -log(1.25): narrowing and widening are
    // equally likely, with 1 in the middle.
    s.aspect = std::exp(TrainingRandom::Between(state, std::log(0.8), std::log(1.25)));
    s.size = TrainingRandom::Between(state, minSize, maxSize);
    s.start = TrainingRandom::Uniform(state);
    s.reverse = TrainingRandom::Uniform(state) < 0.5;
    return s;
}

}  // namespace KvarTools
