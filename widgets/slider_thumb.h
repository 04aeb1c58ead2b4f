#pragma once
// The small slider's thumb picture, for each resource module that holds a slider (the
// application's and the trackline library's): one drawing, so that the two thumbs stay alike.
#include "platform/ui/resource_module.h"

namespace MyFC {

// Adds bitmaps "SliderThumb" and "SliderThumbMask", six pixels wide, the slider's thumb size.
void AddSliderThumb(ui::ResourceModule& module);

}  // namespace MyFC
