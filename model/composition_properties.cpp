#include "model/comp_interface.h"

void TWCompInterface::RegisterProperties(PropertyTable&) {}
