#pragma once
// Inside the layer: the Qt cursor of the resource cursor last set.
#include <QCursor>

namespace ui::detail {

QCursor resource_qcursor();

}  // namespace ui::detail
