/*
 * The guarded pointer cover_ is the whole state: show() returns early while it is set, and
 * dismiss() while it is null.
 */
#include "widgets/overlay/loading_overlay_widget.h"

#include "widgets/overlay/loading_cover.h"

#include <QApplication>

LoadingOverlay::LoadingOverlay(QWidget* window) : window_(window) {}

LoadingOverlay::~LoadingOverlay() { delete cover_.data(); }

void LoadingOverlay::show() {
  if (cover_) return;
  QWidget* host = window_ ? window_->window() : QApplication::activeWindow();
  if (!host) return;
  auto* cover = new LoadingCover(host);
  cover_ = cover;
  cover->show();
  cover->raise();
  cover->setFocus();
}

void LoadingOverlay::dismiss() {
  if (!cover_) return;
  QWidget* cover = cover_;
  // Cleared before the deferred delete, so that isShowing() is false at once and a show() right
  // after makes a new cover.
  cover_.clear();
  cover->hide();
  cover->deleteLater();
}
