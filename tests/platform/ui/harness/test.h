#pragma once
// The test harness of the window layer: Qt on its offscreen platform, a manual clock, injected
// input and pictures of what windows drew and what the screen shows, and the stand-ins it installs
// for the clock, prompts, clipboard and desktop.
#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/ui/command.h"
#include "platform/ui/environment.h"
#include "platform/ui/message.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "tests/platform/ui/harness/fakes.h"
#include "tests/platform/ui/harness/menu_input.h"
#include "tests/platform/ui/harness/prompts.h"
#include "tests/platform/ui/harness/qt_mouse.h"
#include "tests/platform/ui/harness/scroll_bar_input.h"
#include "tests/platform/ui/harness/shown_dialog.h"

namespace ui::test {

// Starts Qt in test mode (the offscreen platform unless QT_QPA_PLATFORM says otherwise, fresh
// folders for the registry and for Qt's settings, the fonts of FONTCONFIG_FILE when set), with
// `fail` as the way a failure of the layer (a loop past its 10 s deadline) reaches the test.
void Start(int argc, char** argv, std::function<void(const std::string&)> fail);
// Before the end of main(): reports what survived as EndTest does, Qt ends and the folders
// Start made are removed; false when something survived.
bool Stop();
// Replaces the way failures reach the test; answers the previous one.
std::function<void(const std::string&)> SetFailureHandler(std::function<void(const std::string&)> fail);
// The real time after which a pump, wait or modal loop fails (10 s unless set; Reset restores it).
void SetDeadline(unsigned ms);
// Every window destroyed, queue, timers, capture, focus and keys cleared, the clock at 0.
void Reset();
// After each test: fails it for every window it left and, after a reset, every top-level Qt
// widget still there.
void EndTest();

// The manual clock: moves it on by `ms`, dispatching in order every timer tick that falls due on
// the way (and what else is pending), at the time it falls due.
void Advance(unsigned ms);
// Another clock in place of the manual one, until the next Reset.
void UseClock(std::shared_ptr<Clock> clock);

enum class Button { left, right, middle };

// Input as the user gives it, at client points of a window (the pointer moves there first).
void MouseMove(window_id window, gdi::point client, unsigned keys = 0);
void MouseDown(window_id window, gdi::point client, Button button = Button::left);
void MouseUp(window_id window, gdi::point client, Button button = Button::left);
void Click(window_id window, gdi::point client, Button button = Button::left);
// Key down (with was-down set when `repeat`) and key up, to the window with the focus.
void KeyDown(unsigned vk, bool repeat = false);
void KeyUp(unsigned vk);
// WM_CHAR for each character.
void Type(const std::string& text);

// Keys as a user's keyboard gives them: Qt's key press and release into the window's widget (a
// native edit's own line), with FSHIFT, FCONTROL and FALT (accelerator.h) held as `flags`; keypad
// keys are their own codes (VK_ADD, VK_NUMPAD0). Each character of `text` likewise, typed.
void PressKey(window_id window, unsigned vk, unsigned flags = 0);
// The same key's press alone (the modifiers' keys going down first), and its release alone (the
// modifiers' keys going up after it): a key held while the program does something else.
void HoldKey(window_id window, unsigned vk, unsigned flags = 0);
void ReleaseKey(window_id window, unsigned vk, unsigned flags = 0);
void TypeKeys(window_id window, const std::string& text);
// The one key a shortcut names as a menu spells it ("Ctrl+Shift+N", "F5"), pressed as PressKey
// presses it, on the keypad when `keypad`; false when the text names no single key.
bool PressShortcut(window_id window, const std::string& spelt, bool keypad = false);
// The shown native edit among the window's descendants (a control's edit opened for typing),
// the first in creation order; 0 when there is none.
window_id ShownEdit(window_id window);
// The pixel height of the font Qt shows the window's text in (a native edit's line's).
int ShownFontHeight(window_id window);

// Every command dispatched since the last Reset or clear.
const std::vector<CommandRecord>& CommandLog();
void ClearCommandLog();

// Dispatches everything pending, paints included.
void Flush();

// The window's client surface as the program drew it, and what Qt shows of it.
gdi::surface Snapshot(window_id window);
gdi::surface Presented(window_id window);
// Empty when equal; otherwise a description, and the pictures and their difference are written
// as PNG files named after `name` in the working folder.
std::string Compare(const gdi::surface& actual, const gdi::surface& expected, const std::string& name);

}  // namespace ui::test
