#pragma once
// libtwgdi.so is built with hidden visibility; only what is marked here crosses its boundary.
#define TWGDI_API __attribute__((visibility("default")))
