#pragma once
// libtwui.so is built with hidden visibility; only what is marked here crosses its boundary. The
// few names marked in the layer's inside headers are there for its test harness, a library of
// its own that only tests link.
#define TWUI_API __attribute__((visibility("default")))
