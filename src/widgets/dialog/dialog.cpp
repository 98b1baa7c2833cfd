#include "widgets/dialog/dialog.h"

#include "common/theme_colors.h"
#include "widgets/overlay/cover_tracker.h"
#include "widgets/style/palette_colors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

QList<QPointer<Dialog>>& registry() {
  static QList<QPointer<Dialog>> dialogs;
  return dialogs;
}

// The window a dialog covers: the given one, else (no window is active yet,
// as before the window system reports the first activation) the widest
// shown top-level window that is not itself a dialog, the main window.
QWidget* hostWindow(QWidget* window) {
  if (window) return window->window();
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
    if (backdrop_ == Backdrop::CloseOnTapOutside) close();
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

void Dialog::centrePanel() {
  // The width is the subclass's; the height follows the content at that width.
  const int contentHeight = panel_->hasHeightForWidth() ? panel_->heightForWidth(panel_->width()) : -1;
  panel_->resize(panel_->width(), contentHeight > 0 ? contentHeight : panel_->sizeHint().height());
  panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
}
