// Scroll bars over QScrollBar: Qt draws them and reports the user's actions; the program's
// record decides what they show.
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <map>

#include "platform/ui/application.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/sys_color.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"

namespace ui {
namespace detail {
namespace {

SCROLLINFO merged(const SCROLLINFO& old, const SCROLLINFO& in) {
  SCROLLINFO r = old;
  if ((in.fMask & SIF_RANGE) != 0) {
    r.nMin = in.nMin;
    r.nMax = in.nMax;
  }
  if ((in.fMask & SIF_PAGE) != 0) r.nPage = in.nPage;
  if ((in.fMask & SIF_POS) != 0) r.nPos = in.nPos;
  r.fMask = in.fMask & SIF_DISABLENOSCROLL;
  // The position stays where the page still fits in the range.
  const std::int64_t last = std::int64_t{r.nMax} - std::max<std::int64_t>(std::int64_t{r.nPage} - 1, 0);
  r.nPos = static_cast<std::int32_t>(std::clamp<std::int64_t>(r.nPos, r.nMin, std::max<std::int64_t>(last, r.nMin)));
  return r;
}

// The range a window's bar needs to be of any use.
bool scrolls(const SCROLLINFO& i) { return i.nMax > i.nMin && std::int64_t{i.nPage} < std::int64_t{i.nMax} - i.nMin + 1; }

void show_record(QScrollBar& bar, const SCROLLINFO& i) {
  const QSignalBlocker quiet(&bar);
  const std::int64_t last = std::int64_t{i.nMax} - std::max<std::int64_t>(std::int64_t{i.nPage} - 1, 0);
  bar.setRange(i.nMin, static_cast<int>(std::max<std::int64_t>(last, i.nMin)));
  bar.setPageStep(static_cast<int>(std::max<std::uint32_t>(i.nPage, 1)));
  bar.setSingleStep(1);
  bar.setValue(i.nPos);
}

unsigned code_of(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
  }
}

// Turns the bar's actions into notifications for `target`; once the program has seen them the
// bar shows the record that `record` gives again.
void wire(QScrollBar& bar, window_id target, unsigned message, LPARAM from, window_id owner,
          std::function<const SCROLLINFO*()> record) {
  const auto restore = [owner, record, &bar] {
    PostTask(owner, [record, &bar] {
      if (const SCROLLINFO* i = record()) show_record(bar, *i);
    });
  };
  QObject::connect(&bar, &QAbstractSlider::actionTriggered, [=, &bar](int action) {
    const unsigned code = code_of(action);
    const int position = code == SB_THUMBTRACK ? bar.sliderPosition() : 0;
    PostMessage(target, message, scroll_wparam(code, position), from);
    if (code == SB_THUMBTRACK) return;  // the thumb stays under the pointer until released
    PostMessage(target, message, scroll_wparam(SB_ENDSCROLL, 0), from);
    restore();
  });
  QObject::connect(&bar, &QAbstractSlider::sliderReleased, [=, &bar] {
    PostMessage(target, message, scroll_wparam(SB_THUMBPOSITION, bar.sliderPosition()), from);
    PostMessage(target, message, scroll_wparam(SB_ENDSCROLL, 0), from);
    restore();
  });
}

struct window_bars {
  SCROLLINFO info[2];
  QScrollBar* view[2] = {nullptr, nullptr};
  QWidget* corner = nullptr;
  int thickness = 17;
};

std::map<window_id, window_bars>& all_bars() {
  static std::map<window_id, window_bars> bars;
  return bars;
}

bool shown(const window_bars& b, int bar) {
  return scrolls(b.info[bar]) || (b.view[bar] != nullptr && (b.info[bar].fMask & SIF_DISABLENOSCROLL) != 0);
}

// Puts the bars along the client area's right and bottom edges.
void place_bars(window_widget& widget, const window_bars& b, const gdi::rect& client) {
  const int t = b.thickness, top = widget.top_inset();
  if (b.view[SB_VERT] != nullptr) b.view[SB_VERT]->setGeometry(client.width(), top, t, client.height());
  if (b.view[SB_HORZ] != nullptr) b.view[SB_HORZ]->setGeometry(0, top + client.height(), client.width(), t);
  if (b.corner != nullptr) {
    b.corner->setGeometry(client.width(), top + client.height(), t, t);
    b.corner->setVisible(shown(b, SB_HORZ) && shown(b, SB_VERT));
  }
}

class bar_placer final : public QObject {
 public:
  bar_placer(window_id id, QObject* parent) : QObject(parent), id_(id) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize) return false;
    Window* w = FromId(id_);
    const auto found = all_bars().find(id_);
    if (w != nullptr && found != all_bars().end())
      place_bars(*window_impl::of(*w).widget, found->second, window_impl::of(*w).client());
    return false;
  }

 private:
  window_id id_;
};

window_bars& bars_of(Window& window) {
  const window_id id = window.id();
  auto [found, fresh] = all_bars().try_emplace(id);
  if (!fresh) return found->second;
  window_widget* widget = window_impl::of(window).widget;
  widget->installEventFilter(new bar_placer(id, widget));
  window_bars& b = found->second;
  for (int bar : {SB_HORZ, SB_VERT}) {
    b.view[bar] = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, widget);
    b.view[bar]->hide();
    wire(*b.view[bar], id, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, 0, id, [id, bar]() -> const SCROLLINFO* {
      const auto it = all_bars().find(id);
      return it == all_bars().end() ? nullptr : &it->second.info[bar];
    });
  }
  b.corner = new QWidget(widget);
  b.corner->setAutoFillBackground(true);
  QPalette palette = b.corner->palette();
  const gdi::colorref face = GetSysColor(COLOR_BTNFACE);
  palette.setColor(QPalette::Window, QColor(gdi::GetRValue(face), gdi::GetGValue(face), gdi::GetBValue(face)));
  b.corner->setPalette(palette);
  b.corner->hide();
  QObject::connect(widget, &QObject::destroyed, [id] { all_bars().erase(id); });
  return b;
}

// Gives the bars their strips; a change of the client size reaches the window as WM_SIZE.
void layout(Window& window, window_bars& b) {
  window_impl& impl = window_impl::of(window);
  window_widget& widget = *impl.widget;
  const gdi::rect outer = widget.window_of(impl.rect);
  const int right = shown(b, SB_VERT) ? b.thickness : 0, bottom = shown(b, SB_HORZ) ? b.thickness : 0;
  for (int bar : {SB_HORZ, SB_VERT}) {
    b.view[bar]->setVisible(shown(b, bar));
    b.view[bar]->setEnabled(scrolls(b.info[bar]));
    show_record(*b.view[bar], b.info[bar]);
  }
  widget.set_scroll_insets(right, bottom);
  const gdi::rect client = widget.client_of(outer);
  const bool resized = client.width() != impl.rect.width() || client.height() != impl.rect.height();
  impl.rect = client;
  place_bars(widget, b, impl.client());
  if (!resized) return;
  impl.resize(client.width(), client.height());
  impl.present(impl.client());
  window.SendMessage(WM_SIZE, 0, MAKELPARAM(client.width(), client.height()));
}

}  // namespace
}  // namespace detail

int SetScrollInfo(Window& window, int bar, const SCROLLINFO& info, bool) {
  if (!window.exists() || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  detail::window_bars& b = detail::bars_of(window);
  b.info[bar] = detail::merged(b.info[bar], info);
  const int position = b.info[bar].nPos;
  detail::layout(window, b);
  return position;
}

bool GetScrollInfo(const Window& window, int bar, SCROLLINFO* info) {
  const auto found = detail::all_bars().find(window.id());
  if (found == detail::all_bars().end() || (bar != SB_HORZ && bar != SB_VERT) || info == nullptr) return false;
  const SCROLLINFO& i = found->second.info[bar];
  if ((info->fMask & SIF_RANGE) != 0) {
    info->nMin = i.nMin;
    info->nMax = i.nMax;
  }
  if ((info->fMask & SIF_PAGE) != 0) info->nPage = i.nPage;
  if ((info->fMask & SIF_POS) != 0) info->nPos = i.nPos;
  if ((info->fMask & SIF_TRACKPOS) != 0) info->nTrackPos = found->second.view[bar]->sliderPosition();
  return true;
}

void SetScrollBarThickness(Window& window, int pixels) {
  if (!window.exists()) return;
  detail::window_bars& b = detail::bars_of(window);
  b.thickness = pixels;
  detail::layout(window, b);
}

bool ScrollBarControl::Create(Window& parent, const gdi::rect& where) {
  if (!ChildWindow::Create(&parent, where)) return false;
  auto* view = new QScrollBar(vertical() ? Qt::Vertical : Qt::Horizontal, detail::window_impl::of(*this).widget);
  view->setGeometry(0, 0, where.width(), where.height());
  view->show();
  const window_id self = id();
  detail::wire(*view, parent.id(), vertical() ? WM_VSCROLL : WM_HSCROLL, static_cast<LPARAM>(self), self,
               [self]() -> const SCROLLINFO* {
                 auto* control = dynamic_cast<ScrollBarControl*>(FromId(self));
                 return control != nullptr ? &control->info_ : nullptr;
               });
  view->setObjectName("scroll-bar-control");
  SetScrollInfo(info_, true);
  return true;
}

void ScrollBarControl::OnSize(unsigned, int cx, int cy) {
  if (auto* view = detail::window_impl::of(*this).widget->findChild<QScrollBar*>("scroll-bar-control"))
    view->setGeometry(0, 0, cx, cy);
}

void ScrollBarControl::SetScrollInfo(const SCROLLINFO& info, bool) {
  info_ = detail::merged(info_, info);
  if (!exists()) return;
  auto* view = detail::window_impl::of(*this).widget->findChild<QScrollBar*>("scroll-bar-control");
  if (view == nullptr) return;
  view->setEnabled(std::int64_t{info_.nPage} <= std::int64_t{info_.nMax} - info_.nMin);
  detail::show_record(*view, info_);
}

}  // namespace ui
