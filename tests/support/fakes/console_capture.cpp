/*
 * Qt takes a plain function as message handler, so the static handler finds the living capture
 * through one atomic pointer. The mutex guards the recorded lines against messages from other
 * threads. Captured messages are not passed on to the previous handler.
 */
#include "support/fakes/console_capture.h"

#include <atomic>

namespace {
std::atomic<ConsoleCapture*> active{nullptr};
}

ConsoleCapture::ConsoleCapture() {
  // Set before the handler is installed, so that the first message already finds its capture.
  active.store(this);
  previous_ = qInstallMessageHandler(&ConsoleCapture::handler);
}

ConsoleCapture::~ConsoleCapture() {
  qInstallMessageHandler(previous_);
  active.store(nullptr);
}

void ConsoleCapture::handler(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (ConsoleCapture* self = active.load()) {
    QMutexLocker lock(&self->mutex_);
    self->lines_.append(message);
  }
}

QStringList ConsoleCapture::lines() const {
  QMutexLocker lock(&mutex_);
  return lines_;
}

bool ConsoleCapture::contains(const QString& text) const {
  QMutexLocker lock(&mutex_);
  for (const QString& line : lines_)
    if (line.contains(text)) return true;
  return false;
}

void ConsoleCapture::clear() {
  QMutexLocker lock(&mutex_);
  lines_.clear();
}
