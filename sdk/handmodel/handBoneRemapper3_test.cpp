#include "sdk/handmodel/handBoneRemapper3.h"
