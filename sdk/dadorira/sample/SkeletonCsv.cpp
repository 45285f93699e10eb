#include "sdk/dadorira/sample/SkeletonCsv.h"

#include <charconv>

namespace Vantrix::V0::DaDorira::Sample {

using Platform::DaDorira::ARBody;
using Platform::DaDorira::ARCoordinateSystemType;
using Platform::DaDorira::BodySkeleton;
using Platform::DaDorira::BodySkeletonPointName;
using Platform::DaDorira::kBodySkeletonPointCount;

std::string SkeletonCsv::Header() {
    std::string line = "Timestamp,";
    for (int body = 0; body < kBodies; ++body)
        for (int i = 0; i < kBodySkeletonPointCount; ++i) {
            const std::string name =
                std::to_string(body) + "_" + BodySkeleton::Name(static_cast<BodySkeletonPointName>(i));
            line += name + "_X," + name + "_Y," + name + "_Z,";
        }
    return line + "\n";
}

SkeletonCsv::Body SkeletonCsv::Body::Of(const ARBody& body) {
    return {.tracking = body.GetTrackingState() == Platform::DaDorira::TrackingState::TRACKING,
            .coordinates = body.GetCoordinateSystemType(),
            .skeleton = body.GetSkeleton()};
}

std::string SkeletonCsv::Line(std::string_view stamp, const Body& first, const Body& second) {
    std::string line(stamp);
    line += ",";
    AppendBody(line, first);
    AppendBody(line, second);
    return line + "\n";
}

std::string SkeletonCsv::Number(float value) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void SkeletonCsv::AppendBody(std::string& line, const Body& body) {
    const bool camera3D = body.coordinates == ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA;
    const auto& skeleton = body.skeleton;
    for (int i = 0; i < kBodySkeletonPointCount; ++i) {
        const auto it = body.tracking ? skeleton.find(static_cast<BodySkeletonPointName>(i)) : skeleton.end();
        if (it == skeleton.end() || !(camera3D ? it->second.exists3D : it->second.exists2D)) {
            line += "0,0,0,";
            continue;
        }
        const auto& point = it->second;
        if (camera3D)
            line += Number(point.point3D.x) + "," + Number(point.point3D.y) + "," + Number(point.point3D.z) + ",";
        else
            line += Number(point.point2D.x) + "," + Number(point.point2D.y) + ",0,";
    }
}

}  // namespace Vantrix::V0::DaDorira::Sample
