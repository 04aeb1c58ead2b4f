// The masked composite kernels of an overlay read as InvPremul.
#include "compositor/masked/masked_levels.h"

TW_MASK_LEVELS(composite::InvPremul)
