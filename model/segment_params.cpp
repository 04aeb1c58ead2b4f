#include "model/segment_params.h"

void SegmentParams::SetDefaults() { *this = SegmentParams{}; }
