/*
 * Converts between depth pixels, colour pixels and camera points on request, through properties
 * whose handlers the constructor sets up. Writing a calibration builds mapping_ and keeps a copy
 * of the written map for reading back. The conversions go through Mapping(), which refuses until
 * then, so a calibration has to be written first. Point conversions take their input from the
 * request and put the result in the reply. Picture conversions run through Convert, which checks
 * sizes and address ranges before the mapping reads the caller's depth block and fills the
 * caller's result block.
 */
#include "platform/quillbex/CoordinateStreamKind.h"

#include <limits>

#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

// The highest user-space address of a 64-bit process (47-bit address space).
constexpr std::uint64_t kUserSpaceEnd = std::uint64_t{1} << 47;
// 2^24 elements, the product of the largest sides a calibration may have (4096 each), so a picture
// of an accepted calibration does not fail on its length.
constexpr std::uint64_t kMaxPixels = std::uint64_t{4096} * 4096;

using kvar::device::CameraPointMm;
using kvar::device::PixelPoint;

// A missing or nil entry reads as 0, which the callers' checks then turn down: CheckBlock as a
// null address, Convert as a size that differs from the calibration's. msgpack marks negative
// integers with another type, so -1 is refused here instead of wrapping to a huge value.
std::uint64_t Unsigned(const PropertyRequest& r, const char* key) {
    const msgpack::object* o = r.Find(key);
    if (!o || o->type == msgpack::type::NIL) return 0;
    if (o->type != msgpack::type::POSITIVE_INTEGER)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, std::string(key) + " must be an unsigned integer");
    return o->via.u64;
}

// A focal length missing from the map becomes 0 and is refused later by the calibration writer. A
// missing cx or cy also becomes 0, but is accepted.
kvar::device::Intrinsics Intrinsics(const PropertyRequest& r, const char* key) {
    const msgpack::object* o = r.Find(key);
    kvar::device::Intrinsics in;
    if (!o || o->type != msgpack::type::MAP) return in;
    const PropertyRequest p(*o);
    in.fx = p.Float("fx").value_or(0);
    in.fy = p.Float("fy").value_or(0);
    in.cx = p.Float("cx").value_or(0);
    in.cy = p.Float("cy").value_or(0);
    return in;
}

// A nested point map {x, y(, z)} of a request.
PropertyRequest Nested(const PropertyRequest& r, const char* key, const msgpack::object& empty) {
    // A missing or nil point falls back to the empty map, so its coordinates read as 0. Any other
    // type that is not a map is refused.
    const msgpack::object* o = r.Find(key);
    if (o && o->type != msgpack::type::MAP && o->type != msgpack::type::NIL)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, std::string(key) + " must be a map");
    return PropertyRequest(o && o->type == msgpack::type::MAP ? *o : empty);
}

// The range is checked in 64 bits before narrowing: 2147483648 is refused instead of turning into
// a negative pixel.
int Coordinate(const PropertyRequest& p, const char* key) {
    const std::int64_t v = p.Int(key).value_or(0);
    if (v < INT32_MIN || v > INT32_MAX) throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, std::string(key) + " out of range");
    return static_cast<int>(v);
}

void WritePixel(ReplyWriter& reply, const PixelPoint& p) { reply.Map(2).Key("x").Int(p.x).Key("y").Int(p.y); }
void WriteCamera(ReplyWriter& reply, const CameraPointMm& p) {
    reply.Map(3).Key("x").Float32(p.x).Key("y").Float32(p.y).Key("z").Float32(p.z);
}
CameraPointMm ReadCamera(const PropertyRequest& p) {
    return {static_cast<float>(p.Float("x").value_or(0)), static_cast<float>(p.Float("y").value_or(0)),
            static_cast<float>(p.Float("z").value_or(0))};
}

}  // namespace

void CoordinateStreamKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<CoordinateStreamKind>(); });
}

// Works on the numbers alone and does not touch the memory. The field name starts each message, so
// the caller learns which of its two blocks was refused.
void CoordinateStreamKind::CheckBlock(std::uint64_t address, std::uint64_t count, std::uint64_t elementSize,
                                      const char* field) {
    const std::string name(field);
    if (address == 0) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, name + ": null address");
    // Alignment follows the scalar inside the element: 8-byte pixels and 12-byte points consist of
    // 4-byte values, depth samples of one 2-byte value. Address 0x1002 therefore passes for depth
    // and fails for a result array.
    const std::uint64_t align = elementSize % 4 == 0 ? 4 : elementSize;
    if (address % align != 0) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, name + ": misaligned address");
    if (count == 0 || count > kMaxPixels) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, name + ": bad length");
    const std::uint64_t bytes = count * elementSize;  // no overflow: count <= 2^24, size <= 12
    // The first test keeps the subtraction in the second from wrapping. Comparing with the room
    // left avoids computing address + bytes before it is known to fit; a block that ends exactly
    // at the limit is accepted.
    if (address >= kUserSpaceEnd || bytes > kUserSpaceEnd - address)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, name + ": the block does not fit the address space");
}

// The handlers capture this, so the object has to stay at its address for as long as properties_
// can call them.
CoordinateStreamKind::CoordinateStreamKind() {
    properties_.Add(
        "kVantrixTofCalibrationSettingsKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            if (!calibration_) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no calibration was written");
            reply.Object(calibration_->get());
        },
        [this](const PropertyRequest& value) {
            if (!value.IsMap()) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "a calibration must be a map");
            kvar::device::DepthColorCalibration c;
            // A missing size reads as 0 and is refused like any other value outside 1 to 4096.
            auto size = [&](const char* key) {
                const std::int64_t v = value.Int(key).value_or(0);
                if (v <= 0 || v > 4096) throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, std::string(key) + " out of range");
                return static_cast<int>(v);
            };
            c.colorWidth = size("colorWidth");
            c.colorHeight = size("colorHeight");
            c.depthWidth = size("depthWidth");
            c.depthHeight = size("depthHeight");
            c.c = Intrinsics(value, "c");
            c.d = Intrinsics(value, "d");
            // Stated as "not all positive" so that NaN is refused too: every comparison with NaN
            // is false, and a test for fx <= 0 would let it through.
            if (!(c.c.fx > 0 && c.c.fy > 0 && c.d.fx > 0 && c.d.fy > 0))
                throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "the calibration's focal lengths must be positive");
            // The letters run row by row: "f" has index 5 and lands in m[1][2]. If R is a map, an
            // entry missing from it becomes 0; if R is absent or no map, the matrix keeps the
            // value it was constructed with.
            static constexpr const char* kMatrix[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
            const msgpack::object* r = value.Find("R");
            if (r && r->type == msgpack::type::MAP) {
                const PropertyRequest m(*r);
                for (int i = 0; i < 9; ++i) c.R.m[i / 3][i % 3] = m.Float(kMatrix[i]).value_or(0);
            }
            const msgpack::object* t = value.Find("T");
            if (t && t->type == msgpack::type::MAP) {
                const PropertyRequest v(*t);
                c.T = {v.Float("x").value_or(0), v.Float("y").value_or(0), v.Float("z").value_or(0)};
            }
            // Reached only after the checks above, so a refused write leaves the earlier
            // calibration in force. The clone owns its memory and can outlive the request it was
            // read from.
            mapping_ = std::make_unique<kvar::device::PinholeMapping>(c);
            calibration_ = msgpack::clone(value.Value());
        });

    // Built by hand because a default msgpack object is nil, not a map. As a static it needs no
    // capture, and it outlives the constructor, which the handlers below rely on.
    static const msgpack::object kEmpty = [] {
        msgpack::object o;
        o.type = msgpack::type::MAP;
        o.via.map.size = 0;
        o.via.map.ptr = nullptr;
        return o;
    }();
    properties_.Add("kVantrixCoordinateDepthPointToCameraPointKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        const PropertyRequest p = Nested(r, "depthPoint", kEmpty);
        const int depth = static_cast<int>(r.Int("depth").value_or(0));
        // A msgpack map states its number of entries in front, so the 3 has to match the keys
        // written below: depth, depthPoint and cameraPoint. A field added to any of these replies
        // needs the count raised with it.
        reply.Map(3).Key("depth").Int(depth).Key("depthPoint");
        WritePixel(reply, {Coordinate(p, "x"), Coordinate(p, "y")});
        reply.Key("cameraPoint");
        WriteCamera(reply, Mapping().DepthToCamera(Coordinate(p, "x"), Coordinate(p, "y"), depth));
    });
    properties_.Add("kVantrixCoordinateDepthPointToColorPointKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        const PropertyRequest p = Nested(r, "depthPoint", kEmpty);
        const int depth = static_cast<int>(r.Int("depth").value_or(0));
        const auto& cal = Mapping().Calibration();
        reply.Map(5).Key("depth").Int(depth).Key("depthPoint");
        WritePixel(reply, {Coordinate(p, "x"), Coordinate(p, "y")});
        reply.Key("colorPoint");
        WritePixel(reply, Mapping().DepthToColor(Coordinate(p, "x"), Coordinate(p, "y"), depth));
        reply.Key("colorWidth").UInt(static_cast<std::uint64_t>(cal.colorWidth));
        reply.Key("colorHeight").UInt(static_cast<std::uint64_t>(cal.colorHeight));
    });
    properties_.Add("kVantrixCoordinateCameraPointToColorPointKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        const CameraPointMm p = ReadCamera(Nested(r, "cameraPoint", kEmpty));
        reply.Map(2).Key("cameraPoint");
        WriteCamera(reply, p);
        reply.Key("colorPoint");
        WritePixel(reply, Mapping().CameraToColor(p));
    });
    properties_.Add("kVantrixCoordinateCameraPointToDepthPointKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        const CameraPointMm p = ReadCamera(Nested(r, "cameraPoint", kEmpty));
        reply.Map(2).Key("cameraPoint");
        WriteCamera(reply, p);
        reply.Key("depthPoint");
        WritePixel(reply, Mapping().CameraToDepth(p));
    });
    properties_.Add("kVantrixCoordinateDepthToColorKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        Convert(Picture::DepthToColor, r, reply);
    });
    properties_.Add("kVantrixCoordinateDepthToCameraKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        Convert(Picture::DepthToCamera, r, reply);
    });
    properties_.Add("kVantrixCoordinateColorToDepthKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        Convert(Picture::ColorToDepth, r, reply);
    });
    properties_.Add("kVantrixCoordinateColorToCameraKey", [this](const PropertyRequest& r, ReplyWriter& reply) {
        Convert(Picture::ColorToCamera, r, reply);
    });
}

// The reference holds until the next calibration write, which replaces the mapping, so it should
// not be kept beyond one request.
const kvar::device::PinholeMapping& CoordinateStreamKind::Mapping() const {
    if (!mapping_) throw FrameworkError(QUILLBEX_CAUSE_INVALID_OPERATION, "no calibration was written to the stream");
    return *mapping_;
}

void CoordinateStreamKind::Convert(Picture picture, const PropertyRequest& r, ReplyWriter& reply) {
    // Called for its check alone: it throws without a calibration, so mapping_ can be dereferenced
    // directly below.
    Mapping();
    const auto& cal = mapping_->Calibration();
    const char* resultField = picture == Picture::DepthToColor   ? "colorPoints"
                              : picture == Picture::ColorToDepth ? "depthPoints"
                                                                 : "cameraPoints";
    const std::uint64_t depthFrame = Unsigned(r, "depthFrame"), result = Unsigned(r, resultField);
    const std::uint64_t dw = Unsigned(r, "depthWidth"), dh = Unsigned(r, "depthHeight");
    // The mapping calls below receive bare pointers without lengths. The sizes measured by
    // CheckBlock must therefore be those of the calibration, or the ranges checked would not be
    // the ranges used.
    if (dw != std::uint64_t(cal.depthWidth) || dh != std::uint64_t(cal.depthHeight))
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "the depth size is not the calibration's");
    // Depth to camera does not involve the colour picture, so its request needs no colour size and
    // its reply carries none.
    const bool colorSized = picture != Picture::DepthToCamera;
    std::uint64_t cw = 0, ch = 0;
    if (colorSized) {
        cw = Unsigned(r, "colorWidth");
        ch = Unsigned(r, "colorHeight");
        if (cw != std::uint64_t(cal.colorWidth) || ch != std::uint64_t(cal.colorHeight))
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "the colour size is not the calibration's");
    }
    // The result has one element per pixel of the picture converted from. With 320 x 240 depth and
    // 640 x 480 colour, ColorToDepth fills 307200 * 8 = 2457600 bytes and DepthToCamera 76800 * 12
    // = 921600.
    const bool perColor = picture == Picture::ColorToDepth || picture == Picture::ColorToCamera;
    const std::uint64_t results = perColor ? cw * ch : dw * dh;
    const std::uint64_t elementSize = picture == Picture::DepthToColor || picture == Picture::ColorToDepth ? 8 : 12;
    CheckBlock(depthFrame, dw * dh, 2, "depthFrame");
    CheckBlock(result, results, elementSize, resultField);
    // The blocks must not overlap: the result would overwrite the depth being read.
    const std::uint64_t depthEnd = depthFrame + dw * dh * 2, resultEnd = result + results * elementSize;
    // Both ranges exclude their end, so a result that starts right where the depth frame stops is
    // accepted. The sums cannot wrap, as CheckBlock has already bounded both ends.
    if (depthFrame < resultEnd && result < depthEnd)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "the depth frame and the result overlap");

    // The framework's contract: the caller keeps both blocks of its own process in place and
    // alive for the call; their ranges were checked above.
    const auto* depth = reinterpret_cast<const std::int16_t*>(static_cast<std::uintptr_t>(depthFrame));
    void* out = reinterpret_cast<void*>(static_cast<std::uintptr_t>(result));
    switch (picture) {
        case Picture::DepthToColor: mapping_->DepthToColor(depth, static_cast<PixelPoint*>(out)); break;
        case Picture::DepthToCamera: mapping_->DepthToCamera(depth, static_cast<CameraPointMm*>(out)); break;
        case Picture::ColorToDepth: mapping_->ColorToDepth(depth, static_cast<PixelPoint*>(out)); break;
        case Picture::ColorToCamera: mapping_->ColorToCamera(depth, static_cast<CameraPointMm*>(out)); break;
    }
    reply.Map(colorSized ? 4 : 2).Key("depthWidth").UInt(dw).Key("depthHeight").UInt(dh);
    if (colorSized) reply.Key("colorWidth").UInt(cw).Key("colorHeight").UInt(ch);
}

FrameContent CoordinateStreamKind::ProduceFrame(const FrameRequest&) {
    throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "the coordinate stream delivers no frames");
}

}  // namespace Platform::Quillbex
