#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Picks the rigged hand template that the RealHandModel on the same object shows, at start
// (the model itself starts with entry 9, which a short list lacks). Main thread.
class HandTemplateChoice : public Engine::Component {
public:
    int templateIndex = 0;
    static void DeclareFields(Engine::FieldList<HandTemplateChoice>& f) {
        f.Field("templateIndex", &HandTemplateChoice::templateIndex);
    }

protected:
    void Start() override;
};

}  // namespace KvApp
