// A platform header that reaches above its layer: the layer check must report it.
#pragma once

#include "frame/convert.h"
#include "systems/tick.h"
