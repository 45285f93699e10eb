#pragma once

#include "engine/core/FileError.h"

namespace kvar::device {

// Why a scenario could not be loaded: the file, the dotted path of the field ("people[0].track
// [2].t"; empty when the document as a whole is at fault) and the reason; Message() gives
// "<file>: <field>: <reason>".
using ScenarioError = Engine::FileError;

}  // namespace kvar::device
