/*
 * Turns plane-detection settings received as MessagePack properties into frames of seven floats
 * per configured seed region. The constructor ties three properties to handlers that decode
 * through Read and answer through Write, and these share configurations_, intervalFrames_ and
 * last_ with ProduceFrame. For each frame ProduceFrame renders a depth picture, then either fits
 * the planes again or repeats last_. A difference between the length of last_ and seven times the
 * number of configurations forces a new fit.
 */
#include "platform/quillbex/PlaneStreamKind.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/device/PlaneFit.h"
#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

// An absent entry counts as 0. The range check precedes the cast, so 3000000000 is refused instead
// of wrapping to -1294967296.
std::int32_t Int32(const PropertyRequest& r, const char* key) {
    const std::int64_t v = r.Int(key).value_or(0);
    if (v < INT32_MIN || v > INT32_MAX) throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, std::string(key) + " out of range");
    return static_cast<std::int32_t>(v);
}

}  // namespace

void PlaneStreamKind::Register(StreamKindRegistry& registry) {
    // Each call of the factory builds a new object, so streams do not share configurations or
    // earlier planes.
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<PlaneStreamKind>(); });
}

PlaneStreamKind::Configuration PlaneStreamKind::Read(const msgpack::object& map) {
    // Without this check a value that is not a map would pass as a configuration of zeros, because
    // PropertyRequest finds no entries in it.
    if (map.type != msgpack::type::MAP)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "a plane configuration must be a map");
    const PropertyRequest r(map);
    Configuration c;
    c.width = Int32(r, "width");
    c.height = Int32(r, "height");
    c.posx = Int32(r, "posx");
    c.posy = Int32(r, "posy");
    c.minSize = static_cast<float>(r.Float("min_size").value_or(0));
    c.interval = Int32(r, "interval");
    c.ksize = Int32(r, "ksize");
    c.planeThreshold = static_cast<float>(r.Float("plane_threshold").value_or(0));
    return c;
}

void PlaneStreamKind::Write(const Configuration& c, ReplyWriter& reply) {
    // The map header announces the number of entries, so it must change together with the keys
    // chained below.
    reply.Map(8)
        .Key("width").Int(c.width)
        .Key("height").Int(c.height)
        .Key("posx").Int(c.posx)
        .Key("posy").Int(c.posy)
        .Key("min_size").Float32(c.minSize)
        .Key("interval").Int(c.interval)
        .Key("ksize").Int(c.ksize)
        .Key("plane_threshold").Float32(c.planeThreshold);
}

nlohmann::json PlaneStreamKind::ConfigurationsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : configurations_)
        list.push_back({{"width", c.width}, {"height", c.height}, {"posx", c.posx}, {"posy", c.posy},
                        {"min_size", c.minSize}, {"interval", c.interval}, {"ksize", c.ksize},
                        {"plane_threshold", c.planeThreshold}});
    // Taking back() of an empty array is undefined, so an empty list gives a configuration of
    // zeros, as the property getter does.
    nlohmann::json last = list.empty() ? nlohmann::json{{"width", 0}, {"height", 0}, {"posx", 0}, {"posy", 0},
                                                        {"min_size", 0.0}, {"interval", 0}, {"ksize", 0},
                                                        {"plane_threshold", 0.0}}
                                       : list.back();
    return {{"algorithmConfig", last}, {"algorithmConfigs", {{"configurations", list}}}};
}

PlaneStreamKind::PlaneStreamKind() : depth_(DeviceAccess::Device()) {
    // The handlers capture this, so the object must stay at its address once constructed.
    properties_.Add(
        "kVantrixPlaneAlgorithmConfigKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            Write(configurations_.empty() ? Configuration{} : configurations_.back(), reply);
        },
        [this](const PropertyRequest& value) {
            // Decoding comes first, so a refused value leaves the list as it was. An append also
            // makes last_ too short, which forces a fit on the next frame.
            const Configuration c = Read(value.Value());
            if (configurations_.size() < MaxConfigurations)
                configurations_.push_back(c);
            else
                configurations_.back() = c;
        });
    properties_.Add(
        "kVantrixPlaneAlgorithmConfigsKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(1).Key("configurations").Array(static_cast<std::uint32_t>(configurations_.size()));
            for (const auto& c : configurations_) Write(c, reply);
        },
        [this](const PropertyRequest& value) {
            // An absent or nil entry leaves next empty, so such a write clears the list.
            const msgpack::object* list = value.Find("configurations");
            std::vector<Configuration> next;
            if (list && list->type != msgpack::type::NIL) {
                if (list->type != msgpack::type::ARRAY)
                    throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "configurations must be an array");
                if (list->via.array.size > MaxConfigurations)
                    throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "at most 8 plane configurations");
                for (std::uint32_t i = 0; i < list->via.array.size; ++i) next.push_back(Read(list->via.array.ptr[i]));
            }
            // The new list takes over only after each entry has decoded; one bad entry keeps the
            // old list whole.
            configurations_ = std::move(next);
            // A new list of the same length would pass the size test in ProduceFrame and go out
            // with the old planes. Clearing prevents that: for two configurations, 0 differs from
            // 14.
            last_.clear();
        });
    properties_.Add(
        "kVantrixPlaneDetectIntervalKey",
        [this](const PropertyRequest&, ReplyWriter& reply) { reply.Map(1).Key("intervalFrames").Int(intervalFrames_); },
        [this](const PropertyRequest& value) {
            // An absent entry gives 0, which has the same effect as 1: a fit on every frame.
            const std::int32_t n = Int32(value, "intervalFrames");
            if (n < 0) throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "intervalFrames must not be negative");
            intervalFrames_ = n;
        });
    OfferRecording("plane", [this] { return ConfigurationsJson(); });
}

FrameContent PlaneStreamKind::ProduceFrame(const FrameRequest& request) {
    const auto n = static_cast<std::int64_t>(request.sequenceNumber);
    // One depth picture serves the whole list, so the first configuration chooses its size and the
    // seeds of the others are scaled to it.
    if (!configurations_.empty()) depth_.ChooseSize(configurations_.front().width, configurations_.front().height);
    std::int64_t t = 0;
    // Rendering also happens on frames that repeat planes, since the time stamp comes from it.
    if (!depth_.Render(n, samples_, t)) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no depth frame");
    // With an interval of 3 and a fit at frame 10, frames 11 and 12 repeat its planes and frame 13
    // fits again.
    const bool fit = last_.size() != configurations_.size() * 7 || intervalFrames_ <= 1 ||
                     n - lastFitFrame_ >= intervalFrames_;
    if (fit) {
        lastFitFrame_ = n;
        // Zeroing first means a configuration whose fit fails reports radius 0 and not its
        // previous plane.
        last_.assign(configurations_.size() * 7, 0.0f);
        const auto& configuration = depth_.Configuration();
        for (std::size_t k = 0; k < configurations_.size(); ++k) {
            const Configuration& c = configurations_[k];
            // The seed is given in the configuration's picture; scale it to the depth frame's.
            const double sx = c.width > 0 ? double(configuration.width) / c.width : 1.0;
            // A width or height of 0 gives the factor 1, so the position is taken as depth pixels.
            const double sy = c.height > 0 ? double(configuration.height) / c.height : 1.0;
            kvar::device::PlaneSeed seed;
            // Rounding down keeps a seed left of the picture outside: -1 at half scale becomes -1,
            // where a plain cast would give 0.
            seed.x = static_cast<int>(std::floor(c.posx * sx));
            seed.y = static_cast<int>(std::floor(c.posy * sy));
            // For ksize 9 and interval 5 this is 45 / 2 = 22; at half scale the clamped half
            // window is 11.
            const int window = c.ksize > 0 && c.interval > 0 ? c.ksize * c.interval / 2 : 27;
            seed.halfWindow = std::clamp(static_cast<int>(window * sx), 4, 96);
            seed.thresholdMm = c.planeThreshold > 0 ? c.planeThreshold : 10.0;
            seed.minSizeMm = c.minSize;
            const kvar::device::PlaneFound p = kvar::device::FitPlane(samples_.data(), configuration.width,
                                                                      configuration.height, configuration.intrinsics, seed);
            if (!p.found) continue;
            // Group k starts at float 7 * k, so the third configuration fills floats 14 to 20.
            float* g = last_.data() + 7 * k;
            g[0] = static_cast<float>(p.normal.x);
            g[1] = static_cast<float>(p.normal.y);
            g[2] = static_cast<float>(p.normal.z);
            g[3] = static_cast<float>(p.centerMm.x);
            g[4] = static_cast<float>(p.centerMm.y);
            g[5] = static_cast<float>(p.centerMm.z);
            g[6] = static_cast<float>(p.radiusMm);
        }
    }
    std::vector<std::uint8_t> bytes(last_.size() * sizeof(float));
    // An empty vector may return a null pointer, which memcpy must not get even for zero bytes.
    if (!bytes.empty()) std::memcpy(bytes.data(), last_.data(), bytes.size());
    FrameContent content;
    content.channels.push_back({0, Channel, std::move(bytes), static_cast<std::uint64_t>(t)});
    return content;
}

}  // namespace Platform::Quillbex
