#pragma once
// Message boxes, callable from any thread: a box asked for on another thread is shown on the UI
// thread, and the asking thread waits for the answer.
#include <string>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

enum class BoxButtons : unsigned { ok = 0, ok_cancel = 1, yes_no_cancel = 3, yes_no = 4 };
enum class BoxIcon : unsigned { none = 0, error = 0x10, question = 0x20, warning = 0x30, information = 0x40 };

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The caption of boxes that name none.
TWUI_API void SetAppName(const std::string& name);
TWUI_API std::string AppName();

// A modal box; the first button is the default, Esc answers Cancel (OK in an OK box). The owner
// (0: the main window) is disabled while it shows. Answers IDOK, IDCANCEL, IDYES or IDNO; when
// no UI thread serves boxes (before Qt starts, after the loop has ended), the answer that
// changes nothing: OK in an OK box, else No or Cancel.
TWUI_API int MessageBox(const std::string& text, BoxButtons buttons = BoxButtons::ok, BoxIcon icon = BoxIcon::none,
                        const std::string& caption = {}, window_id owner = 0);

}  // namespace ui
