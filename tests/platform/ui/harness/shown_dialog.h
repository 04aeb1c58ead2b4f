#pragma once
// The test harness's eyes and hands on a dialog as the user meets it on the screen, for a dialog
// the test holds no object of (a modeless one that the program shows while it works): found by
// what it shows, read from what Qt shows, pressed through Qt's own mouse and keys.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ui::test {

class ShownDialog {
 public:
  // The shown dialog whose caption is `caption` and one of whose items shows `text` (either
  // empty: any); none when no shown dialog matches. UI thread, as every member.
  ShownDialog(const std::string& caption, const std::string& text);
  ~ShownDialog();
  ShownDialog(const ShownDialog&) = delete;
  ShownDialog& operator=(const ShownDialog&) = delete;

  // Found, and still on the screen.
  [[nodiscard]] bool shown() const;
  // It leaves the other windows open to the user's input.
  [[nodiscard]] bool modeless() const;
  [[nodiscard]] std::string caption() const;
  // What its static texts and buttons show, in their order.
  [[nodiscard]] std::vector<std::string> Texts() const;
  // Its progress bar's position; -1 without one.
  [[nodiscard]] int ProgressPos() const;
  // Qt's mouse pressed and released on the button that shows `text`.
  void ClickButton(const std::string& text);
  // The key pressed and released through Qt into its item with the focus.
  void PressKey(unsigned vk);

 private:
  struct frame;
  std::unique_ptr<frame> frame_;
};

// Runs `input` as the window system's queued input runs: when the program next lets Qt read its
// input, whatever it is doing meanwhile. Any thread.
void QueueForQt(std::function<void()> input);

// The parts of shown dialogs of that caption that Qt paints from now on, each as it showed when
// painted: "text <text>", "bar <position> of <maximum>", "button <text>".
class PaintedParts {
 public:
  explicit PaintedParts(std::string caption);
  ~PaintedParts();
  PaintedParts(const PaintedParts&) = delete;
  PaintedParts& operator=(const PaintedParts&) = delete;
  // Any thread.
  [[nodiscard]] std::set<std::string> Seen() const;

 private:
  struct watch;
  std::unique_ptr<watch> watch_;
};

}  // namespace ui::test
