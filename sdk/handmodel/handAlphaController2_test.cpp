#include "sdk/handmodel/handAlphaController2.h"
