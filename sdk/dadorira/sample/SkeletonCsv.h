#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/dadorira/ARBody.h"

namespace Vantrix::V0::DaDorira::Sample {

// The lines of "skeleton.csv": one line per save of the two bodies tracked then. Every line
// has the same columns: the stamp, then for body 0 and body 1 the x, y and z of all 23
// skeleton points in the platform's enumeration order, whatever points a body reports, so that
// lines of later saves stay under the header of the first. A point the body does not report,
// or whose flag is clear, and every point of a body that is not tracking, give 0,0,0. Pure.
class SkeletonCsv {
public:
    static constexpr int kBodies = 2;

    // What a line takes of one body (a platform body or a table of points a test built).
    struct Body {
        bool tracking = false;
        Platform::DaDorira::ARCoordinateSystemType coordinates =
            Platform::DaDorira::ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_UNKNOWN;
        std::map<Platform::DaDorira::BodySkeletonPointName, Platform::DaDorira::BodySkeletonPoint> skeleton;

        static Body Of(const Platform::DaDorira::ARBody& body);
    };

    // "Timestamp," then "0_Head_Top_X,0_Head_Top_Y,0_Head_Top_Z," ... "1_Left_Toe_Z,", and a
    // line break.
    static std::string Header();
    // The stamp and ",", then the 69 values of each body, each followed by ",", and a line
    // break. 3D camera coordinates give the 3D point; any other coordinate system the 2D point
    // and 0.
    static std::string Line(std::string_view stamp, const Body& first, const Body& second);
    // A value in its shortest text that reads back to the same float ("0", "1.5", "-0.25").
    static std::string Number(float value);

private:
    static void AppendBody(std::string& line, const Body& body);
};

}  // namespace Vantrix::V0::DaDorira::Sample
