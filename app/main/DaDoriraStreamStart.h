#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// On a phone whose depth comes from the AR platform: once the platform's session runs and the
// depth connector knows the depth size, starts the ToF stream (with textures) through the
// connector, and says so on the console with the size. Tells, every `reportEverySeconds`, how
// many platform frames were copied into the ToF stream and in how many of the hand manager's
// frames (when there is one) a hand was found. The app SDK facade's start does the same in the
// app.
class DaDoriraStreamStart : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    static void DeclareFields(Engine::FieldList<DaDoriraStreamStart>& f) {
        f.Field("reportEverySeconds", &DaDoriraStreamStart::reportEverySeconds);
    }

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

}  // namespace KvApp
