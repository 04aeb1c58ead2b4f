#pragma once
// libtwui.so is built with hidden visibility; only what is marked here crosses its boundary.
#define TWUI_API __attribute__((visibility("default")))
