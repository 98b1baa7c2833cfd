/*
 * Folds bursts of rebuild signals into single refreshes: a matching group calls markDirty, whose
 * one-shot timer runs refresh_, and calls made while tick_ is set return at once.
 */
#include "pages/main/frame_coalescer.h"

#include "utils/seams/clock.h"
#include "utils/seams/clock_timer.h"

FrameCoalescer::FrameCoalescer(QDLogic* logic, QString group, std::function<void()> refresh, QObject* parent)
    : QObject(parent), group_(std::move(group)), refresh_(std::move(refresh)) {
  if (logic) {
    connect(logic, &QDLogic::updateRequested, this, [this](const QString& group) {
      if (group == group_) markDirty();
    });
  }
}

void FrameCoalescer::markDirty() {
  if (tick_) return;
  tick_ = Seams::clock().singleShot(this, kFrameMs, [this] {
    // Cleared before refresh_ runs, so that a markDirty made inside it arms a new tick.
    tick_.clear();  // the fired timer goes later; the next rebuild arms a new one
    ++refreshes_;
    if (refresh_) refresh_();
  });
}
