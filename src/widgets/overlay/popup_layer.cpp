/*
 * The layer adopts the panel as its child and turns an outside press or Escape into a call of
 * onTapOutside_. It does not hide itself: its owner does, calling takeFocus() once it is shown and
 * giveFocusBack() before hiding it.
 */
#include "widgets/overlay/popup_layer.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

PopupLayer::PopupLayer(QWidget* window, QWidget* panel, const QRect& panelGeometry, std::function<void()> onTapOutside)
    : QWidget(window), panel_(panel), onTapOutside_(std::move(onTapOutside)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(window->rect());
  // No layout resizes the layer with its parent, so the window's resize events are watched
  // instead.
  window->installEventFilter(this);
  if (panel) {
    panel->setParent(this);
    panel->setGeometry(panelGeometry);
    keepPanelInside();
    panel->show();
  }
}

void PopupLayer::keepPanelInside() {
  if (!panel_) return;
  QRect at = panel_->geometry();
  // In a layer 400 wide, a panel 150 wide asked for at 300 moves to 250; one wider than the layer
  // starts at 0, its right end cut off.
  at.moveLeft(std::max(0, std::min(at.left(), width() - at.width())));
  at.moveTop(std::max(0, std::min(at.top(), height() - at.height())));
  panel_->move(at.topLeft());
}

bool PopupLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    keepPanelInside();
  }
  return QWidget::eventFilter(watched, event);
}

void PopupLayer::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Presses on the panel that none of its controls took arrive here too.
  if (panel_ && panel_->geometry().contains(event->position().toPoint())) return;
  if (onTapOutside_) onTapOutside_();
}

void PopupLayer::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    // An ignored key event goes on to the parent widget.
    event->ignore();
    return;
  }
  event->accept();
  if (onTapOutside_) onTapOutside_();
}

void PopupLayer::takeFocus() {
  QWidget* focused = QApplication::focusWidget();
  // Focus held in another window is not remembered, so giveFocusBack() never pulls it there.
  focusBefore_ = focused && focused->window() == window() ? focused : nullptr;
  setFocus(Qt::PopupFocusReason);
}

void PopupLayer::giveFocusBack() {
  QWidget* focused = QApplication::focusWidget();
  // Focus that has already moved elsewhere, for instance by the callback, is left alone.
  if (!focused || (focused != this && !isAncestorOf(focused))) return;
  if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
    focusBefore_->setFocus(Qt::PopupFocusReason);
  else
    focused->clearFocus();
}
