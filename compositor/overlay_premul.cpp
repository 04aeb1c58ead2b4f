// The dispatch with an overlay read as Premul, and its unmasked kernels.
#include "compositor/internal/overlay_levels.h"

template void composite::CompositeContext::ChooseUnderlay<composite::Premul>();
