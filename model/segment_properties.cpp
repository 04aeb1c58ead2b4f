#include "model/segment_interface.h"

void TWSegmentInterface::RegisterProperties(PropertyTable&) {}
