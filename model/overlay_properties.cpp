#include "model/overlay_interface.h"

void TWOverlayInterface::RegisterProperties(PropertyTable&) {}
