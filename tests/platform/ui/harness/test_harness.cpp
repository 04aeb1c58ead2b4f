#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ui/accelerator.h"
#include "platform/ui/application.h"
#include "platform/ui/command.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "platform/ui/internal/key_table.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/parts.h"
#include "tests/platform/ui/harness/test.h"

namespace ui::test {

namespace {

// The folders Start makes for the registry, Qt's runtime and its settings; Stop removes them, or
// every test process would leave them behind.
std::vector<std::filesystem::path> made_folders;

void make_folder(char* pattern, const char* variable) {
  if (mkdtemp(pattern) == nullptr) return;
  made_folders.emplace_back(pattern);
  setenv(variable, pattern, 1);
}

// Inside a loop, that loop dispatches what the test did.
void flush_outside_loops() {
  if (!InsideMessageLoop()) Flush();
}

void inject(window_id window, unsigned message, WPARAM wParam, LPARAM lParam, gdi::point screen) {
  SendInput(window, message, wParam, lParam, screen);
  flush_outside_loops();
}

WPARAM held_buttons() {
  WPARAM flags = 0;
  if (GetKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

unsigned button_message(Button button, bool down) {
  const unsigned base = button == Button::left ? WM_LBUTTONDOWN : button == Button::right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  return down ? base : base + 1;
}

// Where a user's keys for the window arrive in Qt: a native edit's line, else the window's widget.
QWidget* key_target(window_id window) {
  Window* w = FromId(window);
  if (w == nullptr) return nullptr;
  QWidget* widget = detail::window_impl::of(*w).widget;
  if (IsEditControl(window))
    if (auto* line = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) return line;
  return widget;
}

// The text a keyboard gives with the key: printable characters only, a control character with
// Ctrl held.
QString key_text(int key, Qt::KeyboardModifiers modifiers) {
  if (key < 0x20 || key > 0x7E) return {};
  char c = static_cast<char>(key);
  if (c >= 'A' && c <= 'Z') {
    if (modifiers & Qt::ControlModifier) return QString(QChar(c & 0x1F));
    if (!(modifiers & Qt::ShiftModifier)) c = static_cast<char>(c - 'A' + 'a');
  }
  return QString(QChar(c));
}

void send_key(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QKeyEvent event(type, key, modifiers, text);
  QCoreApplication::sendEvent(target, &event);
}

// A key pressed and released with modifiers: each modifier's own key goes down first and up
// last, as a keyboard gives them.
constexpr std::pair<Qt::KeyboardModifier, Qt::Key> modifier_keys[] = {
    {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};

void press_key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  Qt::KeyboardModifiers held;
  for (const auto& [modifier, modifier_key] : modifier_keys)
    if (modifiers & modifier) send_key(target, QEvent::KeyPress, modifier_key, held |= modifier);
  send_key(target, QEvent::KeyPress, key, modifiers, text);
}

void release_key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  send_key(target, QEvent::KeyRelease, key, modifiers, text);
  Qt::KeyboardModifiers held = modifiers;
  for (auto it = std::rbegin(modifier_keys); it != std::rend(modifier_keys); ++it)
    if (modifiers & it->first) send_key(target, QEvent::KeyRelease, it->second, held &= ~it->first);
}

void click_key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  press_key(target, key, modifiers, text);
  release_key(target, key, modifiers, text);
}

gdi::surface from_image(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  gdi::surface s(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const gdi::surface_pixel*>(image.constScanLine(y));
    std::copy(line, line + image.width(), s.row(y));
  }
  return s;
}

// What a test left behind: its windows, and the top-level Qt widgets that outlive a reset. Either
// would meet the next test (a widget found by a later test's search, a window taking its input).
std::vector<std::string> windows_left() {
  std::vector<std::string> left;
  for (const window_id id : EnumWindows()) left.push_back("window \"" + FromId(id)->GetWindowText() + "\"");
  return left;
}

std::vector<std::string> widgets_left() {
  std::vector<std::string> left;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* top : QApplication::topLevelWidgets())
    left.push_back(std::string("Qt widget ") + top->metaObject()->className() + " \"" + top->windowTitle().toStdString() + "\"");
  return left;
}

// Resets the layer; false, with a failure for each, when something survived `what`.
bool reset_reporting_survivors(const std::string& what) {
  std::vector<std::string> left = windows_left();
  Reset();
  for (std::string& widget : widgets_left()) left.push_back(std::move(widget));
  for (const std::string& survivor : left) harness::report_failure(survivor + " survived " + what);
  return left.empty();
}

QImage to_image(const gdi::surface& s) {
  QImage image(s.width(), s.height(), QImage::Format_RGB32);
  for (int y = 0; y < s.height(); ++y) std::copy(s.row(y), s.row(y) + s.width(), reinterpret_cast<gdi::surface_pixel*>(image.scanLine(y)));
  return image;
}

}  // namespace

void Start(int argc, char** argv, std::function<void(const std::string&)> fail) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char registry[] = "/tmp/tw-ui-registry-XXXXXX";
  make_folder(registry, "TW_REGISTRY_DIR");
  char runtime[] = "/tmp/tw-ui-runtime-XXXXXX";  // Qt wants one, of mode 0700
  if (getenv("XDG_RUNTIME_DIR") == nullptr) make_folder(runtime, "XDG_RUNTIME_DIR");
  // Qt keeps a file dialog's last folder and history in its settings: shared with other test
  // processes, one test's folder would open in another's dialog.
  char settings[] = "/tmp/tw-ui-settings-XXXXXX";
  make_folder(settings, "XDG_CONFIG_HOME");
  StartUi(argc, argv);
  harness::install_fakes(std::move(fail));
}

std::function<void(const std::string&)> SetFailureHandler(std::function<void(const std::string&)> fail) {
  return harness::exchange_failure_handler(std::move(fail));
}

void SetDeadline(unsigned ms) { harness::set_loop_limit(ms); }

void EndTest() { reset_reporting_survivors("the test"); }

bool Stop() {
  const bool clean = reset_reporting_survivors("the tests");
  EndUi(true);
  std::error_code ignored;
  for (const auto& folder : std::exchange(made_folders, {})) std::filesystem::remove_all(folder, ignored);
  return clean;
}

void Reset() {
  EndUi(false);
  ResetSysColors();
  harness::reset_prompts();
  harness::reset_fakes();
}

// Time goes on a millisecond at a time, as the layer's loop meets it: each timer ticks at its
// time, every time it falls due.
void Advance(unsigned ms) {
  Flush();
  for (unsigned step = 0; step < ms; ++step) {
    harness::set_manual_now(harness::manual_now() + 1);
    Flush();
  }
}

void MouseMove(window_id window, gdi::point client, unsigned keys) {
  inject(window, WM_MOUSEMOVE, held_buttons() | keys, 0, ClientToScreen(window, client));
}

void MouseDown(window_id window, gdi::point client, Button button) {
  MouseMove(window, client);
  inject(window, button_message(button, true), held_buttons(), 0, ClientToScreen(window, client));
}

void MouseUp(window_id window, gdi::point client, Button button) {
  MouseMove(window, client);
  inject(window, button_message(button, false), held_buttons(), 0, ClientToScreen(window, client));
}

void Click(window_id window, gdi::point client, Button button) {
  MouseDown(window, client, button);
  MouseUp(window, client, button);
}

void KeyDown(unsigned vk, bool repeat) {
  inject(GetFocus(), WM_KEYDOWN, vk, 1 | (repeat ? LPARAM{1} << 30 : 0), GetCursorPos());
}

void KeyUp(unsigned vk) { inject(GetFocus(), WM_KEYUP, vk, 1 | LPARAM{3} << 30, GetCursorPos()); }

void Type(const std::string& text) {
  for (unsigned char c : text) inject(GetFocus(), WM_CHAR, c, 1, GetCursorPos());
}

namespace {

// The key into the window as the keyboard gives it, dispatched at once outside loops (inside
// one, that loop dispatches it); a failure naming `what` when it cannot be given.
void key_into(window_id window, unsigned vk, unsigned flags, harness::key_action action, const char* what) {
  if (!harness::key_to(key_target(window), vk, flags, action))
    harness::report_failure(std::string("no key ") + std::to_string(vk) + " to " + what + " in window " + std::to_string(window));
  else
    flush_outside_loops();
}

}  // namespace

void PressKey(window_id window, unsigned vk, unsigned flags) {
  key_into(window, vk, flags, harness::key_action::click, "press");
}

void HoldKey(window_id window, unsigned vk, unsigned flags) {
  key_into(window, vk, flags, harness::key_action::press, "hold");
}

void ReleaseKey(window_id window, unsigned vk, unsigned flags) {
  key_into(window, vk, flags, harness::key_action::release, "release");
}

void TypeKeys(window_id window, const std::string& text) {
  QWidget* target = key_target(window);
  if (target == nullptr) return harness::report_failure("no window " + std::to_string(window) + " to type into");
  for (const char c : text) {
    const int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : static_cast<unsigned char>(c);
    click_key(target, key, Qt::NoModifier, QString(QChar(c)));
  }
  flush_outside_loops();
}

bool PressShortcut(window_id window, const std::string& spelt, bool keypad) {
  const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(spelt), QKeySequence::PortableText);
  QWidget* target = key_target(window);
  if (keys.count() != 1 || target == nullptr) return false;
  const Qt::KeyboardModifiers modifiers = keys[0].keyboardModifiers() | (keypad ? Qt::KeypadModifier : Qt::NoModifier);
  click_key(target, keys[0].key(), modifiers, key_text(keys[0].key(), modifiers));
  flush_outside_loops();
  return true;
}

window_id ShownEdit(window_id window) {
  Window* w = FromId(window);
  if (w == nullptr) return 0;
  for (Window* child : detail::window_impl::of(*w).children) {
    if (!child->IsWindowVisible()) continue;
    if (IsEditControl(child->id())) return child->id();
    if (const window_id inner = ShownEdit(child->id())) return inner;
  }
  return 0;
}

int ShownFontHeight(window_id window) {
  const QWidget* target = key_target(window);
  return target != nullptr ? target->font().pixelSize() : 0;
}

void Flush() { PumpPending(); }

gdi::surface Snapshot(window_id window) {
  Window* w = FromId(window);
  return w != nullptr ? w->client_surface() : gdi::surface(0, 0);
}

gdi::surface Presented(window_id window) {
  Window* w = FromId(window);
  if (w == nullptr) return gdi::surface(0, 0);
  return from_image(detail::window_impl::of(*w).widget->grab_client());
}

std::string Compare(const gdi::surface& actual, const gdi::surface& expected, const std::string& name) {
  std::ostringstream report;
  if (actual.width() != expected.width() || actual.height() != expected.height()) {
    report << "size " << actual.width() << "x" << actual.height() << ", expected " << expected.width() << "x"
           << expected.height();
  } else {
    int differing = 0;
    gdi::surface difference(actual.width(), actual.height());
    for (int y = 0; y < actual.height(); ++y)
      for (int x = 0; x < actual.width(); ++x) {
        const gdi::surface_pixel a = actual.pixel(x, y), e = expected.pixel(x, y);
        if (a.r == e.r && a.g == e.g && a.b == e.b) continue;  // the screen keeps no alpha
        if (differing++ == 0) report << "first difference at " << x << "," << y;
        difference.row(y)[x] = {255, 255, 255, 255};
      }
    if (differing == 0) return {};
    report << ", " << differing << " pixels differ";
    to_image(difference).save(QString::fromStdString(name + "-difference.png"));
  }
  to_image(actual).save(QString::fromStdString(name + "-actual.png"));
  to_image(expected).save(QString::fromStdString(name + "-expected.png"));
  return report.str();
}

}  // namespace ui::test

namespace ui::harness {

bool key_to(QWidget* target, unsigned vk, unsigned flags, key_action action) {
  const detail::qt_key_press key = detail::qt_key(vk);
  if (target == nullptr || key.key == 0) return false;
  Qt::KeyboardModifiers modifiers;
  if (flags & FSHIFT) modifiers |= Qt::ShiftModifier;
  if (flags & FCONTROL) modifiers |= Qt::ControlModifier;
  if (flags & FALT) modifiers |= Qt::AltModifier;
  if (key.keypad) modifiers |= Qt::KeypadModifier;
  const QString text = test::key_text(key.key, modifiers);
  if (action != key_action::release) test::press_key(target, key.key, modifiers, text);
  if (action != key_action::press) test::release_key(target, key.key, modifiers, text);
  return true;
}

}  // namespace ui::harness
