#pragma once
// The plug-in's windows through the host: message boxes, its dialogs (given as templates, the
// rules staying with the plug-in), the standard file dialog, the host thread's message pump, the
// host's main window and the desktop's top-level windows. The host's main window owns them, its
// GUI thread shows them (a box asked for on another thread is shown there too), and the host's
// toolkit draws them, so the plug-in itself links no toolkit.
#include <cstdint>

#include "platform/aehost/host_types.h"

namespace aehost {

inline constexpr char kWindowSuite[] = "Tarnwick Window Suite";
inline constexpr std::int32_t kWindowSuiteVersion = 1;

// Message-box styles and answers.
inline constexpr std::uint32_t kBoxOk = 0x0;
inline constexpr std::uint32_t kBoxIconExclamation = 0x30;
inline constexpr std::int32_t kAnswerOk = 1;
inline constexpr std::int32_t kAnswerCancel = 2;

// Control ids the dialog manager knows: OK and Cancel (the close box sends Cancel too).
inline constexpr std::int32_t kIdOk = 1;
inline constexpr std::int32_t kIdCancel = 2;

// Notifications of `on_command`.
inline constexpr std::int32_t kButtonClicked = 0;
inline constexpr std::int32_t kEditChanged = 0x300;

// Open-file dialog flags: the file must exist, hide the read-only box.
inline constexpr std::uint32_t kFileMustExist = 0x1000;
inline constexpr std::uint32_t kHideReadOnly = 0x4;

// Styles of dialog templates.
inline constexpr std::uint32_t kStylePopup = 0x80000000;
inline constexpr std::uint32_t kStyleVisible = 0x10000000;
inline constexpr std::uint32_t kStyleCaption = 0x00C00000;
inline constexpr std::uint32_t kStyleBorder = 0x00800000;
inline constexpr std::uint32_t kStyleSysMenu = 0x00080000;
inline constexpr std::uint32_t kStyleGroup = 0x00020000;
inline constexpr std::uint32_t kStyleTabStop = 0x00010000;
inline constexpr std::uint32_t kStyleContextHelp = 0x2000;
inline constexpr std::uint32_t kStyleModalFrame = 0x80;
inline constexpr std::uint32_t kStyleSetFont = 0x40;
inline constexpr std::uint32_t kStyleEditAutoHScroll = 0x80;
inline constexpr std::uint32_t kExStyleToolWindow = 0x80;

// A control of a dialog template, in dialog units.
struct ControlTemplate {
  std::int32_t id = -1;
  const char* class_name = "";  // "STATIC", "EDIT", "BUTTON", "msctls_progress32"
  const char* text = "";
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;
};

struct DialogTemplate {
  std::int32_t resource_id = 0;
  const char* caption = "";
  std::int16_t cx = 0, cy = 0;
  const char* font_face = "";
  std::int32_t font_points = 0;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::int32_t control_count = 0;
  const ControlTemplate* controls = nullptr;
};

// A font sent to every control of a dialog.
struct FontSpec {
  const char* face = "";
  std::int32_t height = 0;
  std::int32_t weight = 400;
  std::int32_t charset = 0;
};

// The plug-in's side of a dialog; called on the GUI thread while the dialog exists.
struct DialogHandler {
  void* context = nullptr;
  void (*on_init)(void* context, DialogH dialog) = nullptr;
  void (*on_command)(void* context, DialogH dialog, std::int32_t control, std::int32_t notification) = nullptr;
};

// Visits top-level windows in the desktop's order (topmost first); false stops the walk.
using WindowVisitor = bool (*)(void* context, WindowH window);

struct WindowSuite1 {
  Err (*MessageBox)(WindowH owner, const char* text, const char* caption, std::uint32_t style, std::int32_t* answer);

  Err (*EnumTopLevelWindows)(WindowVisitor visit, void* context);
  Err (*GetWindowTitle)(WindowH window, TextOut title);
  Err (*BringWindowToTop)(WindowH window);
  Err (*EnableWindow)(WindowH window, bool enable);

  // A modal dialog: runs until EndDialog (or Cancel, which ends it with kIdCancel) and gives
  // the result; the dialog no longer exists afterwards.
  Err (*RunModalDialog)(WindowH owner, const DialogTemplate* dialog, const DialogHandler* handler,
                        std::int32_t* result);
  Err (*EndDialog)(DialogH dialog, std::int32_t result);
  // A modeless dialog, hidden until shown; Cancel and the close box reach `on_command` only.
  Err (*CreateModelessDialog)(WindowH owner, const DialogTemplate* dialog, const DialogHandler* handler,
                              DialogH* created);
  Err (*DestroyDialog)(DialogH dialog);
  Err (*ShowDialog)(DialogH dialog, bool show);
  Err (*IsDialogVisible)(DialogH dialog, bool* visible);
  Err (*CenterDialog)(DialogH dialog);
  Err (*SetDialogFont)(DialogH dialog, const FontSpec* font);

  Err (*GetControlText)(DialogH dialog, std::int32_t control, TextOut text);
  Err (*SetControlText)(DialogH dialog, std::int32_t control, const char* text);
  Err (*EnableControl)(DialogH dialog, std::int32_t control, bool enable);
  Err (*SetProgressRange)(DialogH dialog, std::int32_t control, std::int32_t low, std::int32_t high);
  Err (*SetProgressPos)(DialogH dialog, std::int32_t control, std::int32_t pos);

  // The standard open-file dialog; `filter` in the "Name|pattern|...||" form. `confirmed` is
  // false when the user cancelled, and the path is then untouched.
  Err (*OpenFileDialog)(DialogH owner, const char* filter, std::uint32_t flags, TextOut path, bool* confirmed);

  // Dispatches every message waiting in the calling thread's queue, then returns.
  Err (*PumpMessages)();
};

}  // namespace aehost
