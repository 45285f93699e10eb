#pragma once

namespace Vantrix::V0::Hand {

// Registers the hand display components under the names scene and template files use:
// "Vantrix::V0::Hand::HandModel", "Vantrix::V0::Hand::HandCollider",
// "Vantrix::V0::Hand::handBoneRemapper3", "Vantrix::V0::Hand::RealHandModel" and
// "handAlphaController2". Call once at start-up, before scenes load; again is a no-op.
void RegisterHandModelComponents();

}  // namespace Vantrix::V0::Hand
