/*
 * Passes templateIndex on once at start; without a RealHandModel it does nothing.
 */
#include "app/main/HandTemplateChoice.h"

#include "sdk/handmodel/RealHandModel.h"

namespace KvApp {

void HandTemplateChoice::Start() {
    if (auto* real = GetComponent<Vantrix::V0::Hand::RealHandModel>()) real->ChangeHandMaterial(templateIndex);
}

}  // namespace KvApp
