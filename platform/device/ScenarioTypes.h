#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "platform/device/DeviceMath.h"

// The records of a loaded scenario (file format in platform/device/README.md). Times are seconds
// of scenario time, lengths metres, angles degrees, colours 0..255 sRGB.
namespace kvar::device {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class TextureKind { None, Wood, Plaster, Carpet, Checker, Tiles, Fabric, Stripes };

struct Surface {
    Rgb color{200, 200, 200};
    TextureKind texture = TextureKind::None;
    double scale = 0.5;          // metres per texture tile
    double irReflectivity = -1;  // 0..1; < 0: derived from the colour's brightness
};

// Room faces, indexed by RoomFace.
enum class RoomFace { Floor = 0, Ceiling = 1, North = 2, South = 3, West = 4, East = 5 };
inline constexpr int kRoomFaceCount = 6;

// An opening in a wall through which the sky is seen. `center` is (horizontal position along
// the wall in world x (north, south walls) or world z (west, east walls), height above the
// floor's plane in world y).
struct Window {
    RoomFace wall = RoomFace::North;
    Vec2 center;
    Vec2 size;
};

// An axis-aligned room box seen from inside; north is the -z wall, east the +x wall.
struct Room {
    Vec3 min{-2.5, 0, -3}, max{2.5, 2.6, 3};
    std::array<Surface, kRoomFaceCount> faces;
    std::vector<Window> windows;
};

struct Sky {
    Rgb zenith{72, 128, 206};
    Rgb horizon{186, 212, 238};
    Rgb ground{112, 124, 96};  // what is seen below the horizon
    double clouds = 0.45;      // cover 0..1
    double cloudScale = 1;     // larger: bigger clouds
};

struct Light {
    Vec3 towardLight = Normalized(Vec3{0.35, 1.0, 0.55});
    double ambient = 0.55;
    double diffuse = 0.5;
};

struct Box {
    std::string name;
    Vec3 center;
    Vec3 size;
    double yaw = 0;  // about world y
    Surface surface;
};

// A flat picture on a wall that the AR platform can recognise (its image database lists every
// one). `center` is (horizontal position along the wall, height above the floor's plane) as a
// window's; `size` is the picture's physical width (x) and height (z), metres.
struct ImageTarget {
    int32_t index = 0;  // in the image database, unique
    std::string name;
    RoomFace wall = RoomFace::North;
    Vec2 center;
    Vec2 size;
};

struct PersonKeyframe {
    double t = 0;
    Vec2 position;                  // floor position (world x, z)
    std::optional<double> heading;  // degrees about y; 0 faces -z (north), 90 faces -x (west)
    double rightArmRaise = 0;       // 0 down .. 1 raised above the head
    double leftArmRaise = 0;
};

struct Person {
    std::string name;
    double height = 1.75;
    Rgb skin{224, 172, 138}, hair{58, 42, 30}, shirt{40, 96, 168}, trousers{46, 46, 58},
        shoes{30, 30, 30};
    double disappear = -1;  // < 0: never
    std::vector<PersonKeyframe> track;
};

// The named hand shapes; a hand keyframe holds a weight per shape.
enum class HandShape { OpenPalm = 0, Fist, Pinch, Pointing, Peace, ThumbUp };
inline constexpr int kHandShapeCount = 6;

struct HandKeyframe {
    double t = 0;
    Vec3 wrist;
    Vec3 fingers{0, 1, 0};  // from the wrist toward the middle finger
    Vec3 palm{0, 0, 1};     // the way the palm faces
    std::array<double, kHandShapeCount> shape{1, 0, 0, 0, 0, 0};  // weights, sum 1
};

enum class HandSide { Right = 0, Left = 1 };

struct Hand {
    std::string name;
    HandSide side = HandSide::Right;
    bool cameraSpace = false;  // keyframes relative to the phone (camera axes) instead of world
    double scale = 1;
    bool forearm = true;
    Rgb skin{224, 172, 138};
    double disappear = -1;
    std::vector<HandKeyframe> track;
};

struct PhoneKeyframe {
    double t = 0;
    Vec3 position;
    Mat3 rotation;  // phone frame (x right, y down, z out of the back) to world
};

enum class FaultKind { Stall, Drop, WrongSize };
enum class StreamKind { Tof = 0, Color = 1, Hand = 2 };

// The largest stream a phone delivers (its colour camera's 1920x1080): a wrong-size fault asks
// for no more, so that every faulty frame costs what a phone's frame would.
inline constexpr int kMaxStreamSide = 1920;
inline constexpr int64_t kMaxStreamPixels = 1920 * 1080;
inline constexpr bool IsStreamSize(int width, int height) {
    return width >= 2 && height >= 2 && width <= kMaxStreamSide && height <= kMaxStreamSide &&
           int64_t{width} * height <= kMaxStreamPixels;
}

// Which frames a fault hits: by number, by time window, every n-th, or at random.
struct Fault {
    FaultKind kind = FaultKind::Drop;
    std::vector<StreamKind> streams;
    std::vector<int64_t> frames;
    double start = -1, duration = -1;  // time window (seconds) when start >= 0
    int64_t every = 0, offset = 0;
    double probability = 0;
    int width = 0, height = 0;  // wrong size: the size delivered (0: half the configured size)
};

struct Scenario {
    std::string file;  // where it was loaded from, for messages
    std::string description;
    uint64_t seed = 0;
    double duration = 10;
    std::string model;  // phone model name; empty: the default model
    bool snpeAllowed = true;  // false: the phone's SNPE build of the hand recogniser is off
    Room room;
    Sky sky;
    Light light;
    std::vector<Box> boxes;
    std::vector<ImageTarget> images;
    std::vector<Person> people;
    std::vector<Hand> hands;
    std::vector<PhoneKeyframe> phone;
    std::vector<Fault> faults;
    // The touch screen, keys and sensors over time (engine/input/InputScript.h): the taps and
    // drags of a scripted run.
    std::vector<Engine::InputEvent> input;
};

}  // namespace kvar::device
