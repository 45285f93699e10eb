/*
 * Compares the core records, converts them to and from engine vectors and rotations, and trims the
 * device profile text. Absent nested records are accepted throughout, so an incomplete pose can
 * still be read, written and compared.
 */
#include "sdk/core/CoreProperties.h"

namespace Vantrix::V0 {

namespace {

template <class R>
bool SameRecord(const Ref<R>& a, const Ref<R>& b) {
    if (!a || !b) return !a && !b;
    return a->Equals(b.get());
}

std::string_view TrimProfileText(std::string_view text) {
    const auto first = text.find_first_not_of(" \n\r[");
    const auto last = text.find_last_not_of(" \n\r]");
    // Text without content ends here. For "[ ]" the first search stops at the ']' (2) and the last
    // at the '[' (0); the length would otherwise wrap around and return "]".
    if (first == std::string_view::npos || last == std::string_view::npos || last < first) {
        return {};
    }
    return text.substr(first, last - first + 1);
}

}  // namespace

bool VantrixVector3::Equals(const VantrixVector3* other) const {
    return other && x == other->x && y == other->y && z == other->z;
}

bool VantrixQuaternion::Equals(const VantrixQuaternion* other) const {
    return other && x == other->x && y == other->y && z == other->z && w == other->w;
}

Engine::Vector3 CameraPoseProperty::Position() const {
    return position ? position->GetVector3() : Engine::Vector3();
}

void CameraPoseProperty::Position(const Engine::Vector3& value) {
    // An existing record is changed in place, so other holders of the same pointer see the new
    // position.
    if (!position) position = std::make_shared<VantrixVector3>();
    position->x = value.x;
    position->y = value.y;
    position->z = value.z;
}

Engine::Quaternion CameraPoseProperty::Rotation() const {
    return rotation ? rotation->GetQuaternion() : Engine::Quaternion();
}

void CameraPoseProperty::Rotation(const Engine::Quaternion& value) {
    if (!rotation) rotation = std::make_shared<VantrixQuaternion>();
    rotation->x = value.x;
    rotation->y = value.y;
    rotation->z = value.z;
    rotation->w = value.w;
}

bool CameraPoseProperty::Equals(const CameraPoseProperty* other) const {
    return other && SameRecord(position, other->position) && SameRecord(rotation, other->rotation);
}

std::string DeviceCapabilityProperty::TrimmedDeviceAttributesString() const {
    return std::string(TrimProfileText(deviceAttributesString.value_or("")));
}

void DeviceCapabilityProperty::TrimmedDeviceAttributesString(std::string_view text) {
    // Trimming before wrapping means text that already has its brackets is not wrapped twice.
    deviceAttributesString = "[\n" + std::string(TrimProfileText(text)) + "\n]";
}

}  // namespace Vantrix::V0
