#include "sdk/handmodel/AbstractHandModel.h"
