#include "widgets/dialog/dialog.h"

#include "common/theme_colors.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/overlay/cover_tracker.h"
#include "widgets/overlay/loading_cover.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/thin_scroll_bars.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QList<QPointer<Dialog>>& registry() {
  static QList<QPointer<Dialog>> dialogs;
  return dialogs;
}

// The window a dialog covers: the given one (the one under it when that is
// the loading cover), else (no window is active yet, as before the window
// system reports the first activation) the widest shown top-level window
// that is not itself a dialog, the main window.
QWidget* hostWindow(QWidget* window) {
  if (window) return LoadingCover::windowBelow(window->window());
  QWidget* widest = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || qobject_cast<QDialog*>(top) || top->windowType() == Qt::Popup ||
        top->windowType() == Qt::ToolTip)
      continue;
    if (!widest || top->width() * top->height() > widest->width() * widest->height()) widest = top;
  }
  return widest;
}

}  // namespace

Dialog::Dialog(QWidget* window, Backdrop backdrop)
    : QDialog(hostWindow(window), Qt::FramelessWindowHint | Qt::Dialog),
      backdrop_(backdrop),
      panel_(new QWidget(this)),
      panelLayout_(new QVBoxLayout(panel_)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  panelLayout_->setContentsMargins(0, 0, 0, 0);
  panelLayout_->setSpacing(0);
  panel_->setAutoFillBackground(true);
  PaletteColors::set(panel_, QPalette::Window, ThemeColors::current().background);
  if (parentWidget()) new CoverTracker(this, parentWidget());
}

Dialog::~Dialog() { registry().removeAll(this); }

void Dialog::present() {
  centrePanel();
  setWindowOpacity(0.0);
  open();
  auto* entry = new QPropertyAnimation(this, "windowOpacity", this);
  entry->setDuration(kEntryMs);
  entry->setStartValue(0.0);
  entry->setEndValue(1.0);
  entry->setEasingCurve(QEasingCurve::OutCubic);
  entry->start(QAbstractAnimation::DeleteWhenStopped);
}

QList<Dialog*> Dialog::openDialogs() {
  QList<Dialog*> shown;
  for (const QPointer<Dialog>& dialog : registry())
    if (dialog && dialog->isVisible()) shown.append(dialog);
  return shown;
}

void Dialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FixedColors::scrim(kDimAlpha));
}

void Dialog::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (backdrop_ == Backdrop::CloseOnTapOutside && !panel_->geometry().contains(event->position().toPoint())) close();
}

void Dialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    if (backdrop_ == Backdrop::CloseOnTapOutside) {
      close();
      return;
    }
    // The cross may do more than close (wipe a form, tell a controller).
    // (A cross has no meta-object of its own: findChildren cannot pick it.)
    for (QWidget* child : panel_->findChildren<QWidget*>()) {
      auto* cross = dynamic_cast<CrossButton*>(child);
      if (cross && cross->isVisible() && cross->isEnabled()) {
        cross->click();
        return;
      }
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void Dialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  centrePanel();
}

void Dialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  registry().removeAll(this);
  registry().append(this);
  centrePanel();
}

void Dialog::hideEvent(QHideEvent* event) {
  registry().removeAll(this);
  QDialog::hideEvent(event);
}

int Dialog::wholeHeight() const {
  if (body_) {
    const int hint = body_->hasHeightForWidth() ? body_->heightForWidth(bodyWidth_) : body_->sizeHint().height();
    return pinnedHeight_ + std::max(hint, body_->minimumHeight());
  }
  // The width is the subclass's; the height follows the content at that width.
  const int contentHeight = panel_->hasHeightForWidth() ? panel_->heightForWidth(panel_->width()) : -1;
  return std::clamp(contentHeight > 0 ? contentHeight : panel_->sizeHint().height(), panel_->minimumHeight(),
                    panel_->maximumHeight());
}

void Dialog::scrollBody() {
  const int whole = wholeHeight();
  bodyWidth_ = panel_->width();
  // The title bar, where the dialog has one, stays above the scrolled part.
  int first = 0;
  if (QLayoutItem* top = panelLayout_->itemAt(0); top && dynamic_cast<BaseDialogTitleBar*>(top->widget())) {
    first = 1;
    pinnedHeight_ = top->widget()->sizeHint().height();
    if (top->widget()->minimumHeight() == top->widget()->maximumHeight())
      pinnedHeight_ = top->widget()->minimumHeight();
  }
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("dialogBody"));
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(panelLayout_->spacing());
  while (panelLayout_->count() > first) {
    const int stretch = panelLayout_->stretch(first);
    QLayoutItem* item = panelLayout_->takeAt(first);
    if (QWidget* widget = item->widget()) {
      const Qt::Alignment alignment = item->alignment();
      delete item;
      column->addWidget(widget, stretch, alignment);
    } else if (QLayout* layout = item->layout()) {
      column->addLayout(layout, stretch);
    } else {
      column->addItem(item);
      column->setStretch(column->count() - 1, stretch);
    }
  }
  // A panel of fixed size keeps its content that large.
  body_->setMinimumSize(bodyWidth_, whole - pinnedHeight_);
  panel_->setMinimumSize(0, 0);
  panel_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  scroll_ = new QScrollArea(panel_);
  scroll_->setObjectName(QStringLiteral("dialogScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  ThinScrollBars::apply(scroll_);
  scroll_->setWidget(body_);
  // The panel's ground shows through.
  scroll_->viewport()->setAutoFillBackground(false);
  body_->setAutoFillBackground(false);
  panelLayout_->addWidget(scroll_, 1);
  scroll_->show();
}

void Dialog::centrePanel() {
  const QSize room = size().shrunkBy(QMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin));
  // A dialog not yet over its window (no room known) is centred again when it is.
  const bool known = !room.isEmpty();
  if (!body_ && known && (wholeHeight() > room.height() || panel_->width() > room.width())) scrollBody();
  if (body_) {
    const int whole = wholeHeight();
    // A bar takes room beside the content, not from it.
    const bool tall = known && whole > room.height();
    const int width = bodyWidth_ + (tall ? ThinScrollBars::kWidth : 0);
    const bool wide = known && width > room.width();
    const int height = whole + (wide ? ThinScrollBars::kWidth : 0);
    panel_->setFixedSize(known ? std::min(width, room.width()) : width,
                         known ? std::min(height, room.height()) : height);
  } else {
    panel_->resize(panel_->width(), wholeHeight());
  }
  panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
}
