#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/quillbex/PropertyRequest.h"
#include "platform/quillbex/ReplyWriter.h"

namespace Platform::Quillbex {

// The hand recogniser's configuration as "kVantrixHandRecognizeConfigKey" carries it: a map of
// 15 entries, enumerations as integers. The picture size and fields of view are the
// framework's: a write leaves them as they are.
struct HandRecognizeConfig {
    std::int64_t processMode = 0;
    std::int64_t processLevel = 0;
    std::int64_t segmentRuntimeMode = 0;
    std::int64_t pointRuntimeMode = 0;
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    double horizontalFovDeg = 0;
    double verticalFovDeg = 0;
    std::int64_t recogMode = 0;
    std::int64_t rotCorrection = 0;
    std::int64_t intervalFramesNotRecognized = 0;
    std::int64_t framesForDetectNoHands = 0;
    bool isSetThreads = false;
    std::int64_t regionThreads = 1;
    std::int64_t pointThreads = 1;

    void Write(ReplyWriter& reply) const;
    // Takes the entries a caller owns; refuses (InvalidArgument) values out of their range.
    void Apply(const PropertyRequest& value);
    nlohmann::json ToJson() const;
};

}  // namespace Platform::Quillbex
