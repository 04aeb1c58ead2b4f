#pragma once
// The size of a line of text in a control's font, for the widgets that size themselves by their
// text.
#include <string_view>

#include "platform/gdi/types.h"
#include "widgets/control.h"

namespace MyFC {

[[nodiscard]] gdi::size TextExtent(const Control& control, std::string_view text);

}  // namespace MyFC
