#pragma once

#include "utils/seams/loading_overlay.h"

#include <QPointer>
#include <QWidget>

class QTimer;

// The loading indicator as a frameless application-modal cover over the
// window: it swallows every tap and key until it is dismissed. Shows and
// dismissals are not counted: one dismissal removes it.
class LoadingOverlay final : public ILoadingOverlay {
 public:
  // `window`: the window to cover; none means the active window at each show.
  explicit LoadingOverlay(QWidget* window = nullptr);
  ~LoadingOverlay() override;

  void show() override;
  void dismiss() override;

  bool isShowing() const { return !cover_.isNull(); }
  QWidget* cover() const { return cover_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> cover_;
};
