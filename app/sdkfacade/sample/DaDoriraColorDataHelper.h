#pragma once

#include "app/sdkfacade/DaDoriraColorDataBase.h"

// The colour source of the DA Dorira sample scenes' app controller (AppControllerDaDorira):
// the shared grab and conversion; disabling the component stops its worker at once.
class DaDoriraColorDataHelper : public KvApp::SDK::DaDoriraColorDataBase {
public:
    DaDoriraColorDataHelper() : DaDoriraColorDataBase({.stopWhenDisabled = true}) {}

    static void DeclareFields(Engine::FieldList<DaDoriraColorDataHelper>& f) {
        f.Field("useOpencv", &DaDoriraColorDataHelper::useOpencv);
    }
};
