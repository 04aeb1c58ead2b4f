// The masked composite kernels of an overlay read as InvStraight.
#include "compositor/masked/masked_levels.h"

TW_MASK_LEVELS(composite::InvStraight)
