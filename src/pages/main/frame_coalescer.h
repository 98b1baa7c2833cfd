#pragma once

#include "router/qd_logic.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ClockTimer;

// Follows one rebuild group of a controller for a view: a rebuild marks the
// view dirty and the view refreshes once at the next frame tick (about
// 16 ms), so a burst of quotes costs at most one refresh per frame.
// `group` empty: the unnamed group.
class FrameCoalescer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFrameMs = 16;

  FrameCoalescer(QDLogic* logic, QString group, std::function<void()> refresh, QObject* parent);

  // Refreshes at the next tick (also usable by the view itself).
  void markDirty();
  int refreshCount() const { return refreshes_; }
  // A refresh waits for the next tick.
  bool isDirty() const { return !tick_.isNull(); }
  const QString& group() const { return group_; }

 private:
  QString group_;
  std::function<void()> refresh_;
  QPointer<ClockTimer> tick_;
  int refreshes_ = 0;
};
