#pragma once
// File > Preferences > Rendering Format: the default output format of rendering, its alpha
// channel and fields, and the "AVI" submenu's compressor items.
class Tarnwick;

void AddRenderingFormatCommands(Tarnwick& application);
