#pragma once
// libtwui.so is built with hidden visibility; only what is marked here crosses its boundary: the
// layer's public interface, in the headers beside this one. Its inside headers mark nothing.
#define TWUI_API __attribute__((visibility("default")))
