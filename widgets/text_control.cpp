#include "widgets/text_control.h"

#include "platform/gdi/text.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "platform/ui/sys_color.h"
#include "widgets/container.h"
#include "widgets/text_extent.h"

namespace MyFC {

// The native edit over a text control. It takes the keys typed into it itself, before the
// application's accelerators could; Enter applies and Escape drops the text, and so does
// leaving it.
class InPlaceEdit final : public ui::EditControl {
 public:
  explicit InPlaceEdit(TextControl& owner) : owner_(&owner) {}
  void Disown() { owner_ = nullptr; }

  bool PreTranslateMessage(ui::Message& m) override {
    if (m.window != id() || (m.message != ui::WM_KEYDOWN && m.message != ui::WM_KEYUP && m.message != ui::WM_CHAR))
      return false;
    SendMessage(m.message, m.wParam, m.lParam);
    return true;
  }

  ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
    if (message == ui::WM_KEYDOWN && (wParam == ui::VK_RETURN || wParam == ui::VK_ESCAPE)) {
      if (owner_ != nullptr) owner_->CloseEdit(wParam == ui::VK_RETURN);
      return 0;
    }
    if (message == ui::WM_CHAR && (wParam == '\r' || wParam == 0x1B)) return 0;
    return EditControl::WindowProc(message, wParam, lParam);
  }

 protected:
  void OnKillFocus(ui::window_id) override {
    if (owner_ != nullptr) owner_->CloseEdit(true);
  }

 private:
  TextControl* owner_;
};

TextControl::TextControl() = default;

TextControl::~TextControl() {
  closing_ = true;
  for (InPlaceEdit* edit : {edit_.get(), closed_.get()})
    if (edit != nullptr) edit->Disown();
}

bool TextControl::IsEditing() const { return edit_ != nullptr && edit_->exists(); }

void TextControl::SetEditable(bool editable) {
  if (editable == editable_) return;
  editable_ = editable;
  Invalidate();
}

void TextControl::UpdateExtent() {
  std::string text;
  FormatValue(text);
  const gdi::size t = TextExtent(*this, text);
  const gdi::size extent{t.cx + 2 * text_margin, t.cy + 2};
  if (extent == extent_) return;
  extent_ = extent;
  if (GetParent() != nullptr) GetParent()->Layout();
}

// Dark blue while enabled with a value, else the shadow colour, on the button face.
void TextControl::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
  std::string text;
  const bool has_value = FormatValue(text);
  gdi::SetTextColor(dc, IsEnabled() && has_value ? gdi::RGB(0, 0, 128) : ui::GetSysColor(ui::COLOR_BTNSHADOW));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::DrawText(dc, text, {text_margin, 0, s.cx - text_margin, s.cy},
                gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
}

void TextControl::OnLeftDown(unsigned flags, gdi::point p) {
  Widget::OnLeftDown(flags, p);
  if (IsEnabled() && !IsEditing()) OpenEdit();
}

void TextControl::OpenEdit() {
  ui::Window* host = GetHostWindow();
  if (host == nullptr || !host->exists()) return;
  closed_.reset();
  edit_ = std::make_unique<InPlaceEdit>(*this);
  const gdi::point origin = GetOrigin();
  const gdi::size s = GetSize();
  if (!edit_->Create(*host, {origin.x, origin.y, origin.x + s.cx, origin.y + s.cy}, 0)) {
    edit_.reset();
    return;
  }
  if (const gdi::font* font = GetFont()) edit_->SetFont(*font);
  std::string text;
  FormatValue(text);
  edit_->SetText(text);
  edit_->SetSel(0, -1);
  edit_->SetFocus();
}

// The edit's window goes at once, its object only at the next edit: this may run inside the
// edit's own handlers.
void TextControl::CloseEdit(bool apply) {
  if (closing_ || !IsEditing()) return;
  closing_ = true;
  const std::string text = edit_->GetText();
  if (ui::Window* host = GetHostWindow(); host != nullptr && ui::GetFocus() == edit_->id()) host->SetFocus();
  edit_->Disown();
  edit_->DestroyWindow();
  closed_ = std::move(edit_);
  closing_ = false;
  if (apply) {
    try {
      ParseValue(text);
    } catch (const std::exception&) {
      // A text that is no value leaves the value as it was; its text shows again below.
    }
  }
  UpdateExtent();
  Invalidate();
}

}  // namespace MyFC
