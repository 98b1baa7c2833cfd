#include "utils/socket/reconnect_scheduler.h"

#include "utils/seams/clock.h"

ReconnectScheduler::ReconnectScheduler(QObject* context, std::function<void()> connect)
    : context_(context), connect_(std::move(connect)) {}

ReconnectScheduler::~ReconnectScheduler() { cancel(); }

void ReconnectScheduler::schedule() {
  if (timer_) return;
  const qint64 delay = backoff_.nextDelayMs();
  if (delay <= 0) {
    connect_();
    return;
  }
  timer_ = Seams::clock().singleShot(context_, delay, [this] {
    timer_.clear();
    connect_();
  });
}

void ReconnectScheduler::cancel() {
  if (!timer_) return;
  timer_->stop();
  timer_->deleteLater();
  timer_.clear();
}
