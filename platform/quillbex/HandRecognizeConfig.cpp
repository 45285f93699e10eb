/*
 * Converts the recogniser configuration between its struct and the forms it travels in: a property
 * reply, a caller's write and the JSON kept with a recording. Write and ToJson give all 15
 * entries, while Apply takes 11 and leaves picture size and fields of view alone. Entry names must
 * stay the same in all three, and HandPlayerKind looks up recorded values by them too.
 */
#include "platform/quillbex/HandRecognizeConfig.h"

#include <string>

#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

// An absent entry keeps the field's value, so a caller may send a partial map. Both bounds are
// inclusive: with 0 and 2, a 2 is stored and a 3 throws before the field is touched.
void Take(const PropertyRequest& value, const char* key, std::int64_t& field, std::int64_t min,
          std::int64_t max) {
    const auto v = value.Int(key);
    if (!v) return;
    if (*v < min || *v > max)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                             std::string(key) + " " + std::to_string(*v) + " is out of range");
    field = *v;
}

}  // namespace

void HandRecognizeConfig::Write(ReplyWriter& reply) const {
    // The count must equal the number of Key calls in the chain; a new entry changes both.
    reply.Map(15)
        .Key("processMode").Int(processMode)
        .Key("processLevel").Int(processLevel)
        .Key("segmentRuntimeMode").Int(segmentRuntimeMode)
        .Key("pointRuntimeMode").Int(pointRuntimeMode)
        .Key("imageWidth").Int(imageWidth)
        .Key("imageHeight").Int(imageHeight)
        .Key("horizontalFovDeg").Float64(horizontalFovDeg)
        .Key("verticalFovDeg").Float64(verticalFovDeg)
        .Key("recogMode").Int(recogMode)
        .Key("rotCorrection").Int(rotCorrection)
        .Key("intervalFramesNotRecognized").Int(intervalFramesNotRecognized)
        .Key("framesForDetectNoHands").Int(framesForDetectNoHands)
        .Key("isSetThreads").Bool(isSetThreads)
        .Key("regionThreads").Int(regionThreads)
        .Key("pointThreads").Int(pointThreads);
}

// Fields are stored one at a time, so a refusal midway keeps the earlier ones: {processMode: 1,
// processLevel: 5} sets processMode and then throws. HandStreamKind therefore applies a write to a
// copy.
void HandRecognizeConfig::Apply(const PropertyRequest& value) {
    if (!value.IsMap()) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "a configuration must be a map");
    Take(value, "processMode", processMode, 0, 2);
    Take(value, "processLevel", processLevel, 0, 2);
    Take(value, "segmentRuntimeMode", segmentRuntimeMode, 0, 2);
    Take(value, "pointRuntimeMode", pointRuntimeMode, 0, 2);
    Take(value, "recogMode", recogMode, 0, 8);
    Take(value, "rotCorrection", rotCorrection, 0, 1);
    Take(value, "intervalFramesNotRecognized", intervalFramesNotRecognized, 0, 1000);
    Take(value, "framesForDetectNoHands", framesForDetectNoHands, 0, 1000);
    if (auto v = value.Bool("isSetThreads")) isSetThreads = *v;
    // Thread counts start at 1, unlike the ranges above, so 0 is refused.
    Take(value, "regionThreads", regionThreads, 1, 4);
    Take(value, "pointThreads", pointThreads, 1, 4);
}

// HandStreamKind stores this object under "configuration", the name HandPlayerKind searches for on
// playback.
nlohmann::json HandRecognizeConfig::ToJson() const {
    return {{"processMode", processMode},
            {"processLevel", processLevel},
            {"segmentRuntimeMode", segmentRuntimeMode},
            {"pointRuntimeMode", pointRuntimeMode},
            {"imageWidth", imageWidth},
            {"imageHeight", imageHeight},
            {"horizontalFovDeg", horizontalFovDeg},
            {"verticalFovDeg", verticalFovDeg},
            {"recogMode", recogMode},
            {"rotCorrection", rotCorrection},
            {"intervalFramesNotRecognized", intervalFramesNotRecognized},
            {"framesForDetectNoHands", framesForDetectNoHands},
            {"isSetThreads", isSetThreads},
            {"regionThreads", regionThreads},
            {"pointThreads", pointThreads}};
}

}  // namespace Platform::Quillbex
