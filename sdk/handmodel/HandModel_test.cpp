#include "sdk/handmodel/HandModel.h"
