#include "sdk/handmodel/HandCollider.h"
