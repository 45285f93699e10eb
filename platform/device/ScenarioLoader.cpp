/*
 * Turns a scenario's JSON text or file into a checked Scenario. LoadText and LoadFile obtain a
 * document, FromDocument wraps it in a JsonReader, and Parse walks the fields, passing the larger
 * sections to Read functions that fill their part of the result. A broken rule calls Fail on the
 * reader of the field at fault; FromDocument catches the JsonFieldError and fills the
 * ScenarioError, so a half-read Scenario is not returned. The room has to be read before the
 * images and the phone, because their placement is checked against it.
 */
#include "platform/device/ScenarioLoader.h"

#include <cmath>

#include "engine/core/JsonDocument.h"
#include "engine/input/InputScript.h"
#include "platform/device/JsonVector.h"
#include "platform/device/PhoneModel.h"

namespace kvar::device {

using Engine::JsonFieldError;
using Engine::JsonReader;

namespace {

// 16 MiB (16,777,216 bytes), the limit LoadFile passes on when reading a scenario file.
constexpr size_t kMaxFileBytes = 16u << 20;
// Applies to each list separately: boxes, images, people and hands may each hold 256 entries.
constexpr size_t kMaxEntities = 256;
// Applies to one track, so two people may have 100000 keyframes each.
constexpr size_t kMaxKeyframes = 100000;

// The size is checked first so that elements 0 to 2 exist, and Integer bounds the values before
// the casts, so narrowing to uint8_t loses nothing. [255, 128, 0] passes; [256, 0, 0] fails on its
// first element.
Rgb ReadColor(const JsonReader& r) {
    if (!r.IsArray() || r.Raw().size() != 3) r.Fail("must be an array of 3 integers 0..255");
    return {static_cast<uint8_t>(r.Element(0).Integer(0, 255)),
            static_cast<uint8_t>(r.Element(1).Integer(0, 255)),
            static_cast<uint8_t>(r.Element(2).Integer(0, 255))};
}

Rgb ColorOr(const JsonReader& r, std::string_view key, Rgb fallback) {
    auto f = r.Optional(key);
    return f ? ReadColor(*f) : fallback;
}

// The argument s carries the defaults: it is a copy that the given fields overwrite, and missing
// fields leave it as it came in. {"scale": 2} on the default floor changes the scale and keeps the
// wood texture and colour.
Surface ReadSurface(const JsonReader& r, Surface s) {
    r.ExpectObject({"color", "texture", "scale", "ir_reflectivity"});
    s.color = ColorOr(r, "color", s.color);
    if (auto t = r.Optional("texture")) {
        // Must hold the same names as the OneOf list below. A name accepted there but absent here
        // would leave the texture unchanged without an error.
        static constexpr std::pair<std::string_view, TextureKind> kNames[] = {
            {"none", TextureKind::None},       {"wood", TextureKind::Wood},
            {"plaster", TextureKind::Plaster}, {"carpet", TextureKind::Carpet},
            {"checker", TextureKind::Checker}, {"tiles", TextureKind::Tiles},
            {"fabric", TextureKind::Fabric},   {"stripes", TextureKind::Stripes}};
        const std::string name = t->OneOf(
            {"none", "wood", "plaster", "carpet", "checker", "tiles", "fabric", "stripes"});
        for (const auto& [n, k] : kNames) {
            if (n == name) s.texture = k;
        }
    }
    if (auto f = r.Optional("scale")) s.scale = f->NumberIn(0.01, 100);
    if (auto f = r.Optional("ir_reflectivity")) s.irReflectivity = f->NumberIn(0, 1);
    return s;
}

// Keyframe times: t >= 0, strictly increasing along a track.
double ReadTime(const JsonReader& key, double previous) {
    const JsonReader t = key.Field("t");
    const double v = t.NumberIn(0, 1e6);
    // Equal times are refused as well, so neighbouring keyframes are always some time apart. After
    // a keyframe at 1.5, another at 1.5 fails and one at 1.6 passes.
    if (v <= previous) {
        t.Fail("must be greater than the previous keyframe's time (" + std::to_string(previous) +
               ")");
    }
    return v;
}

// The comparisons are strict, so a point exactly margin away from a face counts as outside. With x
// from 0 to 4 and a margin of 0.1, x = 3.85 passes and x = 3.95 does not.
bool Inside(const Room& room, const Vec3& p, double margin) {
    return p.x > room.min.x + margin && p.x < room.max.x - margin && p.y > room.min.y + margin &&
           p.y < room.max.y - margin && p.z > room.min.z + margin && p.z < room.max.z - margin;
}

// Used in two ways: ReadWall maps a "wall" value to its face, and ReadRoom uses the same names as
// the keys of the per-wall surfaces.
constexpr std::pair<const char*, RoomFace> kWallNames[] = {
    {"north", RoomFace::North}, {"south", RoomFace::South}, {"west", RoomFace::West}, {"east", RoomFace::East}};

RoomFace ReadWall(const JsonReader& r) {
    const std::string wall = r.OneOf({"north", "south", "west", "east"});
    for (const auto& [name, face] : kWallNames) {
        if (wall == name) return face;
    }
    // Not reached while the OneOf list and kWallNames hold the same four names; it gives the
    // function a value on every path.
    return RoomFace::North;
}

// A rectangle at (along, height) on a wall, as windows and pictures are placed.
bool FitsWall(const Room& room, RoomFace wall, const Vec2& center, const Vec2& size) {
    // North and south walls run along x, the other two along z, so center.x is a room coordinate
    // on that axis and center.y is a room height, not a height above the floor. Touching an edge
    // is allowed. On a wall from -2 to 2, a width of 1.2 at 1.5 reaches 2.1 and fails.
    const bool alongX = wall == RoomFace::North || wall == RoomFace::South;
    const double lo = alongX ? room.min.x : room.min.z;
    const double hi = alongX ? room.max.x : room.max.z;
    return center.x - size.x / 2 >= lo && center.x + size.x / 2 <= hi && center.y - size.y / 2 >= room.min.y &&
           center.y + size.y / 2 <= room.max.y;
}

// Two rectangles overlap when, on both axes, twice the distance of their centres is less than the
// sum of their sizes; touching edges do not count. Widths 1 and 0.4 with centres 0.6 apart overlap
// on that axis (1.2 < 1.4), but 0.8 apart they do not (1.6).
bool Overlaps(const Vec2& ca, const Vec2& sa, const Vec2& cb, const Vec2& sb) {
    return std::abs(ca.x - cb.x) * 2 < sa.x + sb.x && std::abs(ca.y - cb.y) * 2 < sa.y + sb.y;
}

void ReadRoom(const JsonReader& r, Room& room) {
    r.ExpectObject(
        {"min", "max", "floor", "ceiling", "walls", "north", "south", "west", "east", "windows"});
    room.min = ReadVector3(r.Field("min"));
    room.max = ReadVector3(r.Field("max"));
    const Vec3 size = room.max - room.min;
    // Also catches a max below min, which gives a negative size. The minimum leaves room for a
    // phone 10 cm from all faces: a 0.5 side still has 0.3 between the margins, which the default
    // pose in Parse relies on.
    if (size.x < 0.5 || size.y < 0.5 || size.z < 0.5) {
        r.Field("max").Fail("must exceed min by at least 0.5 on every axis");
    }
    if (size.x > 200 || size.y > 50 || size.z > 200) r.Field("max").Fail("room is too large");
    // The last value, -1, lies outside the 0..1 that ReadSurface accepts for ir_reflectivity, so
    // it remains only where the file gives no reflectivity.
    Surface floor{{150, 112, 78}, TextureKind::Wood, 0.6, -1};
    Surface ceiling{{236, 234, 228}, TextureKind::Plaster, 1.0, -1};
    Surface walls{{206, 198, 182}, TextureKind::Plaster, 0.8, -1};
    if (auto f = r.Optional("floor")) floor = ReadSurface(*f, floor);
    if (auto f = r.Optional("ceiling")) ceiling = ReadSurface(*f, ceiling);
    if (auto f = r.Optional("walls")) walls = ReadSurface(*f, walls);
    room.faces[static_cast<int>(RoomFace::Floor)] = floor;
    room.faces[static_cast<int>(RoomFace::Ceiling)] = ceiling;
    // Runs after "walls" has been read, because a single wall starts from that shared surface and
    // overrides only the fields it names. With red walls and a north wall of {"texture": "wood"},
    // north becomes red wood.
    for (const auto& [name, face] : kWallNames) {
        auto f = r.Optional(name);
        room.faces[static_cast<int>(face)] = f ? ReadSurface(*f, walls) : walls;
    }
    if (auto ws = r.Optional("windows")) {
        for (size_t i = 0, n = ws->ArraySize(0, 64); i < n; ++i) {
            const JsonReader w = ws->Element(i);
            w.ExpectObject({"wall", "center", "size"});
            Window win;
            win.wall = ReadWall(w.Field("wall"));
            const auto c = w.Field("center").Numbers(2);
            const auto s = w.Field("size").Numbers(2);
            win.center = {c[0], c[1]};
            win.size = {s[0], s[1]};
            if (!(win.size.x > 0 && win.size.y > 0)) w.Field("size").Fail("must be positive");
            // FitsWall uses room.min and room.max, so both must be set before the windows are
            // read.
            if (!FitsWall(room, win.wall, win.center, win.size)) w.Fail("does not fit inside its wall");
            room.windows.push_back(win);
        }
    }
}

// Pictures the AR platform recognises, on the room's walls, clear of its windows.
void ReadImages(const JsonReader& list, const Room& room, std::vector<ImageTarget>& images) {
    for (size_t i = 0, n = list.ArraySize(0, kMaxEntities); i < n; ++i) {
        const JsonReader e = list.Element(i);
        e.ExpectObject({"index", "name", "wall", "center", "size"});
        ImageTarget image;
        image.index = static_cast<int32_t>(e.Field("index").Integer(0, 1023));
        // Indices must be unique but may have gaps and come in any order. The search over the
        // earlier images is linear, which stays cheap with at most 256 of them.
        for (const auto& other : images) {
            if (other.index == image.index) e.Field("index").Fail("is used by another image");
        }
        image.name = e.Field("name").String(128);
        if (image.name.empty()) e.Field("name").Fail("must not be empty");
        image.wall = ReadWall(e.Field("wall"));
        const auto c = e.Field("center").Numbers(2);
        const auto sz = e.Field("size").Numbers(2);
        image.center = {c[0], c[1]};
        image.size = {sz[0], sz[1]};
        if (!(image.size.x >= 0.02 && image.size.y >= 0.02 && image.size.x <= 10 && image.size.y <= 10))
            e.Field("size").Fail("must be between 0.02 and 10 metres on both sides");
        if (!FitsWall(room, image.wall, image.center, image.size)) e.Fail("does not fit inside its wall");
        // Needs the finished window list, which is why Parse calls ReadRoom first. Windows on
        // other walls are skipped, as their coordinates may run along another axis. Pictures are
        // not compared with each other.
        for (const auto& w : room.windows) {
            if (w.wall == image.wall && Overlaps(w.center, w.size, image.center, image.size))
                e.Fail("overlaps a window of its wall");
        }
        images.push_back(std::move(image));
    }
}

void ReadPeople(const JsonReader& list, std::vector<Person>& people) {
    for (size_t i = 0, n = list.ArraySize(0, kMaxEntities); i < n; ++i) {
        const JsonReader p = list.Element(i);
        p.ExpectObject(
            {"name", "height", "skin", "hair", "shirt", "trousers", "shoes", "disappear", "track"});
        Person person;
        // An unnamed person is named by list position, counted from 0, so the third entry becomes
        // "person2".
        person.name = p.StringOr("name", "person" + std::to_string(i));
        if (auto h = p.Optional("height")) person.height = h->NumberIn(0.8, 2.4);
        person.skin = ColorOr(p, "skin", person.skin);
        person.hair = ColorOr(p, "hair", person.hair);
        person.shirt = ColorOr(p, "shirt", person.shirt);
        person.trousers = ColorOr(p, "trousers", person.trousers);
        person.shoes = ColorOr(p, "shoes", person.shoes);
        if (auto d = p.Optional("disappear")) person.disappear = d->NumberIn(0, 1e6);
        const JsonReader track = p.Field("track");
        // Below the lowest time ReadTime admits, so the first keyframe may be at t = 0.
        double prev = -1;
        // The lower bound of 1 means a person who was read has at least one keyframe.
        for (size_t k = 0, m = track.ArraySize(1, kMaxKeyframes); k < m; ++k) {
            const JsonReader key = track.Element(k);
            key.ExpectObject({"t", "position", "heading", "right_arm", "left_arm"});
            PersonKeyframe f;
            f.t = prev = ReadTime(key, prev);
            const auto pos = key.Field("position").Numbers(2);
            f.position = {pos[0], pos[1]};
            if (auto h = key.Optional("heading")) f.heading = h->NumberIn(-3600, 3600);
            if (auto a = key.Optional("right_arm")) f.rightArmRaise = a->NumberIn(0, 1);
            if (auto a = key.Optional("left_arm")) f.leftArmRaise = a->NumberIn(0, 1);
            person.track.push_back(f);
        }
        people.push_back(std::move(person));
    }
}

// Returns weights that sum to 1, from either a single shape name or an object of weights. The name
// "fist" gives 1 for that shape and 0 for the others.
std::array<double, kHandShapeCount> ReadShape(const JsonReader& r) {
    // The order fixes the index of each shape in the returned array, and the names must match both
    // lists given to the reader below.
    static constexpr std::string_view kNames[kHandShapeCount] = {"open_palm", "fist",  "pinch",
                                                                 "pointing",  "peace", "thumb_up"};
    std::array<double, kHandShapeCount> w{};
    if (r.IsString()) {
        const std::string name =
            r.OneOf({"open_palm", "fist", "pinch", "pointing", "peace", "thumb_up"});
        for (int i = 0; i < kHandShapeCount; ++i) {
            if (kNames[i] == name) w[i] = 1;
        }
        return w;
    }
    r.ExpectObject({"open_palm", "fist", "pinch", "pointing", "peace", "thumb_up"});
    double sum = 0;
    for (int i = 0; i < kHandShapeCount; ++i) {
        // Stores the weight and adds it to the sum in one step; a shape that is not listed keeps
        // weight 0.
        if (auto f = r.Optional(kNames[i])) sum += w[i] = f->NumberIn(0, 1);
    }
    // Guards the division below, since an empty object or all-zero weights would divide by 0.
    if (!(sum > 0)) r.Fail("must give at least one shape a weight above 0");
    // Only the proportions count: open_palm 1 with fist 0.5 sums to 1.5 and becomes about 0.667
    // and 0.333.
    for (double& v : w) v /= sum;
    return w;
}

void ReadHands(const JsonReader& list, std::vector<Hand>& hands) {
    for (size_t i = 0, n = list.ArraySize(0, kMaxEntities); i < n; ++i) {
        const JsonReader h = list.Element(i);
        h.ExpectObject({"name", "side", "space", "scale", "forearm", "skin", "disappear", "track"});
        Hand hand;
        hand.name = h.StringOr("name", "hand" + std::to_string(i));
        if (auto s = h.Optional("side")) {
            hand.side = s->OneOf({"right", "left"}) == "left" ? HandSide::Left : HandSide::Right;
        }
        if (auto s = h.Optional("space"))
            hand.cameraSpace = s->OneOf({"world", "camera"}) == "camera";
        if (auto s = h.Optional("scale")) hand.scale = s->NumberIn(0.3, 3);
        hand.forearm = h.BoolOr("forearm", true);
        hand.skin = ColorOr(h, "skin", hand.skin);
        if (auto d = h.Optional("disappear")) hand.disappear = d->NumberIn(0, 1e6);
        const JsonReader track = h.Field("track");
        double prev = -1;
        for (size_t k = 0, m = track.ArraySize(1, kMaxKeyframes); k < m; ++k) {
            const JsonReader key = track.Element(k);
            key.ExpectObject({"t", "wrist", "fingers", "palm", "pose"});
            HandKeyframe f;
            f.t = prev = ReadTime(key, prev);
            f.wrist = ReadVector3(key.Field("wrist"));
            // A direction that is not given keeps the keyframe's default. The checks come after
            // both reads, so a given direction is also tested against the default of the other.
            if (auto v = key.Optional("fingers")) f.fingers = ReadVector3(*v);
            if (auto v = key.Optional("palm")) f.palm = ReadVector3(*v);
            if (Length(f.fingers) < 1e-6) key.Field("fingers").Fail("must not be zero");
            if (Length(f.palm) < 1e-6) key.Field("palm").Fail("must not be zero");
            // The cross product of two unit vectors has the sine of their angle as its length, so
            // 0.1 refuses directions within about 5.7 degrees of parallel or of opposite.
            if (Length(Cross(Normalized(f.fingers), Normalized(f.palm))) < 0.1) {
                key.Fail("fingers and palm directions must not be (nearly) parallel");
            }
            if (auto p = key.Optional("pose")) f.shape = ReadShape(*p);
            hand.track.push_back(f);
        }
        hands.push_back(std::move(hand));
    }
}

void ReadPhone(const JsonReader& r, const Room& room, std::vector<PhoneKeyframe>& phone) {
    r.ExpectObject({"track"});
    const JsonReader track = r.Field("track");
    double prev = -1;
    for (size_t k = 0, m = track.ArraySize(1, kMaxKeyframes); k < m; ++k) {
        const JsonReader key = track.Element(k);
        key.ExpectObject({"t", "position", "look_at", "forward", "up", "roll"});
        PhoneKeyframe f;
        f.t = prev = ReadTime(key, prev);
        f.position = ReadVector3(key.Field("position"));
        // 10 cm keeps every camera of the phone (mounted within a few cm) inside too.
        if (!Inside(room, f.position, 0.1)) {
            key.Field("position").Fail("must lie inside the room (10 cm from its faces)");
        }
        Vec3 forward;
        // Equal answers mean both keys are present or both are missing, and either case is an
        // error.
        if (key.Has("look_at") == key.Has("forward")) {
            key.Fail("needs exactly one of look_at and forward");
        }
        if (auto l = key.Optional("look_at")) {
            // look_at is a point, so the direction is its offset from the phone; "forward" is
            // already a direction. Both are normalised below, so their lengths have no effect.
            forward = ReadVector3(*l) - f.position;
            if (Length(forward) < 1e-6) l->Fail("must differ from position");
        } else {
            forward = ReadVector3(key.Field("forward"));
            if (Length(forward) < 1e-6) key.Field("forward").Fail("must not be zero");
        }
        forward = Normalized(forward);
        Vec3 up{0, 1, 0};
        if (auto u = key.Optional("up")) up = ReadVector3(*u);
        // Its length is that of up times the sine of the angle to forward, so the test below
        // catches a parallel up and also a zero one. Looking straight down with the default up
        // fails here.
        const Vec3 right = Cross(forward, up);
        if (Length(right) < 1e-3) {
            key.Fail("viewing direction must not be parallel to up (give \"up\")");
        }
        // Builds an orthonormal frame whose columns are right, down and forward. Looking along -z
        // with up +y gives x = (1, 0, 0) and y = (0, -1, 0), the same rotation Parse uses for its
        // default pose.
        const Vec3 x = Normalized(right);
        const Vec3 y = Cross(forward, x);
        f.rotation = Mat3::FromColumns(x, y, forward);
        // Multiplied from the left, so the turn is about the viewing direction in room
        // coordinates: forward stays as it is while right and down turn around it.
        if (auto roll = key.Optional("roll")) {
            f.rotation = Mat3::AxisAngle(forward, roll->NumberIn(-360, 360)) * f.rotation;
        }
        phone.push_back(f);
    }
}

// Accepts one name or an array of one to three; "all" expands to the three kinds. Repeats are
// kept, so ["tof", "all"] gives four entries.
std::vector<StreamKind> ReadStreams(const JsonReader& r) {
    auto one = [](const JsonReader& s, std::vector<StreamKind>& out) {
        const std::string n = s.OneOf({"tof", "color", "hand", "all"});
        if (n == "tof" || n == "all") out.push_back(StreamKind::Tof);
        if (n == "color" || n == "all") out.push_back(StreamKind::Color);
        if (n == "hand" || n == "all") out.push_back(StreamKind::Hand);
    };
    std::vector<StreamKind> out;
    if (r.IsArray()) {
        for (size_t i = 0, n = r.ArraySize(1, 3); i < n; ++i) one(r.Element(i), out);
    } else {
        one(r, out);
    }
    return out;
}

void ReadFaults(const JsonReader& list, std::vector<Fault>& faults) {
    for (size_t i = 0, n = list.ArraySize(0, 1024); i < n; ++i) {
        const JsonReader f = list.Element(i);
        f.ExpectObject({"kind", "stream", "frames", "start", "duration", "every", "offset",
                        "probability", "size"});
        Fault fault;
        const std::string kind = f.Field("kind").OneOf({"stall", "drop", "wrong_size"});
        fault.kind = kind == "stall"  ? FaultKind::Stall
                     : kind == "drop" ? FaultKind::Drop
                                      : FaultKind::WrongSize;
        fault.streams = ReadStreams(f.Field("stream"));
        // Counts the ways the fault says when it applies: frames, start with duration, every, and
        // probability. The rules for each kind are checked against this count once all of them
        // have been read.
        int selectors = 0;
        if (auto fr = f.Optional("frames")) {
            ++selectors;
            for (size_t k = 0, m = fr->ArraySize(1, 100000); k < m; ++k) {
                // The limit, a quarter of the int64_t range, leaves headroom for sums: every plus
                // offset stays below half the range.
                fault.frames.push_back(fr->Element(k).Integer(0, INT64_MAX / 4));
            }
        }
        // Either key leads here, and Field then requires both, so a start without a duration is
        // reported as an error on the missing field.
        if (f.Has("start") || f.Has("duration")) {
            ++selectors;
            fault.start = f.Field("start").NumberIn(0, 1e6);
            fault.duration = f.Field("duration").Positive();
        }
        if (auto e = f.Optional("every")) {
            ++selectors;
            fault.every = e->Integer(1, INT64_MAX / 4);
            if (auto o = f.Optional("offset")) fault.offset = o->Integer(0, INT64_MAX / 4);
        } else if (f.Has("offset")) {
            f.Field("offset").Fail("is only allowed with every");
        }
        if (auto p = f.Optional("probability")) {
            ++selectors;
            fault.probability = p->NumberIn(0, 1);
        }
        // A stall takes exactly one selector, and it must be the time span. A start still below 0
        // means no span was read, since NumberIn admits values from 0 up. Other kinds may combine
        // several selectors but need at least one.
        if (fault.kind == FaultKind::Stall) {
            if (fault.start < 0) f.Fail("a stall needs start and duration");
            if (selectors != 1) f.Fail("a stall takes only start and duration");
        } else if (selectors == 0) {
            f.Fail("needs frames, start and duration, every, or probability");
        }
        if (auto s = f.Optional("size")) {
            if (fault.kind != FaultKind::WrongSize) s->Fail("is only allowed for wrong_size");
            s->ArraySize(2, 2);
            fault.width = static_cast<int>(s->Element(0).Integer(2, kMaxStreamSide));
            fault.height = static_cast<int>(s->Element(1).Integer(2, kMaxStreamSide));
            if (fault.width % 2 || fault.height % 2) s->Fail("width and height must be even");
            // Widened to 64 bits before multiplying, so the product cannot overflow int. The limit
            // on each side alone would not bound the area.
            if (int64_t{fault.width} * fault.height > kMaxStreamPixels)
                s->Fail("must be at most " + std::to_string(kMaxStreamPixels) +
                        " pixels (1920x1080, the largest stream a phone delivers)");
        }
        faults.push_back(std::move(fault));
    }
}

Scenario Parse(const JsonReader& root, const std::string& file) {
    root.ExpectObject({"version", "description", "seed", "duration", "device", "room", "sky",
                       "light", "boxes", "images", "people", "hands", "phone", "faults", "input"});
    Scenario s;
    s.file = file;
    // The version may be left out, but if given it must be 1; the value is only checked, not
    // stored.
    if (auto v = root.Optional("version")) v->Integer(1, 1);
    if (auto d = root.Optional("description")) s.description = d->String(1 << 16);
    if (auto v = root.Optional("seed")) s.seed = v->Unsigned();
    if (auto v = root.Optional("duration")) s.duration = v->NumberIn(0.001, 1e6);
    if (auto d = root.Optional("device")) {
        d->ExpectObject({"model", "snpe"});
        if (d->Optional("model")) {
            s.model = d->Field("model").String(128);
            // Refused while loading, so a model name taken from the file is one that PhoneModel
            // knows.
            if (!PhoneModel::FindBuiltin(s.model)) d->Field("model").Fail("is not a known phone model");
        }
        s.snpeAllowed = d->BoolOr("snpe", true);
    }
    // Must come before ReadImages and ReadPhone, which test positions against the room, and before
    // the default phone pose, which is computed from it.
    ReadRoom(root.Field("room"), s.room);
    if (auto k = root.Optional("sky")) {
        k->ExpectObject({"zenith", "horizon", "ground", "clouds", "cloud_scale"});
        s.sky.zenith = ColorOr(*k, "zenith", s.sky.zenith);
        s.sky.horizon = ColorOr(*k, "horizon", s.sky.horizon);
        s.sky.ground = ColorOr(*k, "ground", s.sky.ground);
        if (auto c = k->Optional("clouds")) s.sky.clouds = c->NumberIn(0, 1);
        if (auto c = k->Optional("cloud_scale")) s.sky.cloudScale = c->NumberIn(0.05, 20);
    }
    if (auto l = root.Optional("light")) {
        l->ExpectObject({"toward_light", "ambient", "diffuse"});
        if (auto d = l->Optional("toward_light")) {
            const Vec3 v = ReadVector3(*d);
            if (Length(v) < 1e-6) d->Fail("must not be zero");
            // Stored with length 1, so the length written in the file has no effect; brightness is
            // set by ambient and diffuse.
            s.light.towardLight = Normalized(v);
        }
        if (auto a = l->Optional("ambient")) s.light.ambient = a->NumberIn(0, 2);
        if (auto a = l->Optional("diffuse")) s.light.diffuse = a->NumberIn(0, 2);
    }
    if (auto bs = root.Optional("boxes")) {
        for (size_t i = 0, n = bs->ArraySize(0, kMaxEntities); i < n; ++i) {
            const JsonReader b = bs->Element(i);
            b.ExpectObject({"name", "center", "size", "yaw", "surface"});
            Box box;
            box.name = b.StringOr("name", "box" + std::to_string(i));
            box.center = ReadVector3(b.Field("center"));
            box.size = ReadVector3(b.Field("size"));
            if (!(box.size.x > 0 && box.size.y > 0 && box.size.z > 0)) {
                b.Field("size").Fail("must be positive on every axis");
            }
            box.yaw = b.NumberOr("yaw", 0);
            // The default a box's "surface" is laid over, so giving only a color keeps the wood
            // texture and the scale of 0.5.
            box.surface = Surface{{120, 84, 52}, TextureKind::Wood, 0.5, -1};
            if (auto f = b.Optional("surface")) box.surface = ReadSurface(*f, box.surface);
            s.boxes.push_back(std::move(box));
        }
    }
    if (auto im = root.Optional("images")) ReadImages(*im, s.room, s.images);
    if (auto p = root.Optional("people")) ReadPeople(*p, s.people);
    if (auto h = root.Optional("hands")) ReadHands(*h, s.hands);
    if (auto p = root.Optional("phone")) {
        ReadPhone(*p, s.room, s.phone);
    } else {
        // Without a "phone" section a single keyframe places the phone at the middle of the floor
        // area, 1.4 above the floor, looking along -z.
        PhoneKeyframe f;
        f.position = {(s.room.min.x + s.room.max.x) / 2, s.room.min.y + 1.4,
                      (s.room.min.z + s.room.max.z) / 2};
        // In a low room 1.4 would come too close to the ceiling or pass it, so the middle height
        // is used. With y from 0 to 1.2, the limit is 1.1 and the phone goes to 0.6.
        if (!Inside(s.room, f.position, 0.1)) f.position.y = (s.room.min.y + s.room.max.y) / 2;
        f.rotation = Mat3::FromColumns({1, 0, 0}, {0, -1, 0}, {0, 0, -1});
        s.phone.push_back(f);
    }
    if (auto f = root.Optional("faults")) ReadFaults(*f, s.faults);
    if (auto in = root.Optional("input")) s.input = Engine::InputScript::Parse(*in);
    return s;
}

std::optional<Scenario> FromDocument(const nlohmann::json& doc, const std::string& file,
                                     ScenarioError& error) {
    // The Read functions report faults by exception; here they become the error result that the
    // loader's callers get, with the file name added to the field and reason.
    try {
        return Parse(JsonReader(doc, ""), file);
    } catch (const JsonFieldError& e) {
        error = {file, e.Field(), e.Reason()};
    }
    return std::nullopt;
}

}  // namespace

// The text is already in memory; fileName is passed on to label errors and becomes Scenario::file.
// If parsing fails, no field is read and the error comes from JsonDocument.
std::optional<Scenario> ScenarioLoader::LoadText(const std::string& text,
                                                 const std::string& fileName,
                                                 ScenarioError& error) {
    auto doc = Engine::JsonDocument::Parse(text, fileName, error);
    return doc ? FromDocument(*doc, fileName, error) : std::nullopt;
}

// Differs from LoadText only in how it gets the document: it reads from disk with the
// kMaxFileBytes limit, and the path serves as the file name in errors and in the Scenario.
std::optional<Scenario> ScenarioLoader::LoadFile(const std::string& path, ScenarioError& error) {
    auto doc = Engine::JsonDocument::ReadFile(path, error, {}, kMaxFileBytes);
    return doc ? FromDocument(*doc, path, error) : std::nullopt;
}

}  // namespace kvar::device
