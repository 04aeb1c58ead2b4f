// The dispatch with an overlay read as Straight, and its unmasked kernels.
#include "compositor/internal/overlay_levels.h"

template void composite::CompositeContext::ChooseUnderlay<composite::Straight>();
