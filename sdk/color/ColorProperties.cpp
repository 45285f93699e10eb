/*
 * Prints a resolution as one line, casting lensFacing to its enum so that 1 reads as Back.
 */
#include "sdk/color/ColorProperties.h"

namespace Vantrix::V0::Color {

std::string ResolutionProperty::ToString() const {
    return Quillbex::RecordText::Format("{0} : {1}x{2} {3}", Key(), width, height,
                                        static_cast<LensFacing>(lensFacing));
}

}  // namespace Vantrix::V0::Color
