/*
 * Writes a connection's bytes straight to the sink while no fault holds them and none wait, and
 * otherwise queues them with a due time. One pump empties the queue in order, driven by writes, by
 * changed faults and by its own timers. Once the byte allowance or the bound has closed the
 * outbox, it refuses further writes.
 */
#include "socket_outbox.h"

#include "utils/seams/clock.h"

#include <QTimer>

#include <algorithm>

namespace {

// Slices go out this far apart, so that each is its own read at the peer.
constexpr int kSliceGapMs = 1;

}  // namespace

SocketOutbox::SocketOutbox(QObject* context, Sink sink) : context_(context), sink_(std::move(sink)) {}

SocketOutbox::~SocketOutbox() {
  // Both timers call back into this outbox, so they go with it; the pointers are null when the
  // context deleted them first.
  delete due_;
  delete nextSlice_;
}

void SocketOutbox::setFaults(const SocketFaults& faults) {
  // Only a changed value starts a new count: with 100 set and 60 written, adding latency leaves
  // 40.
  if (faults.closeAfterBytes != faults_.closeAfterBytes) allowance_ = faults.closeAfterBytes;
  faults_ = faults;
  pump();
}

bool SocketOutbox::write(const QByteArray& bytes) {
  if (closed_) return false;
  const qsizetype unsent = sink_.unsent ? sink_.unsent() : 0;
  if (unsent + waitingBytes_ + bytes.size() > kMaxWaitingBytes) {
    drop();
    return false;
  }
  // The queue must be empty too, or a write made after a fault is lifted would overtake older
  // bytes.
  const bool direct =
      !faults_.stalled && faults_.latencyMs <= 0 && faults_.sliceBytes <= 0 && allowance_ < 0 && waiting_.empty();
  if (direct) return sink_.write(bytes);
  waiting_.push_back({Seams::clock().nowMs() + std::max<qint64>(0, faults_.latencyMs), bytes});
  waitingBytes_ += bytes.size();
  pump();
  return true;
}

void SocketOutbox::pump() {
  if (due_ || nextSlice_ || faults_.stalled) return;  // a turn of its own comes, or the lift
  while (!closed_ && !waiting_.empty()) {
    const qint64 wait = waiting_.front().dueMs - Seams::clock().nowMs();
    if (wait > 0) {
      due_ = Seams::clock().singleShot(context_, wait, [this] {
        // Cleared first, since pump() returns at once while a timer is set.
        due_.clear();
        pump();
      });
      return;
    }
    if (!writeSlice()) return;
    if (faults_.sliceBytes > 0 && !waiting_.empty()) {
      auto* timer = new QTimer(context_);
      timer->setSingleShot(true);
      QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
        timer->deleteLater();
        nextSlice_.clear();
        pump();
      });
      timer->start(kSliceGapMs);
      nextSlice_ = timer;
      return;
    }
  }
}

void SocketOutbox::drop() {
  closed_ = true;
  waiting_.clear();
  waitingBytes_ = 0;
  sink_.abort();
}

bool SocketOutbox::writeSlice() {
  Waiting& head = waiting_.front();
  qsizetype size = head.bytes.size() - head.offset;
  if (faults_.sliceBytes > 0) size = std::min<qsizetype>(size, faults_.sliceBytes);
  // With 10 bytes allowed, two writes of 8 send 8 and then 2; the other 6 are dropped at the
  // close.
  if (allowance_ >= 0) size = std::min<qsizetype>(size, allowance_);
  if (size > 0) sink_.write(head.bytes.mid(head.offset, size));
  head.offset += size;
  if (allowance_ >= 0) allowance_ -= size;
  if (head.offset == head.bytes.size()) {
    waitingBytes_ -= head.bytes.size();
    waiting_.pop_front();
  }
  if (allowance_ != 0) return true;
  closed_ = true;
  waiting_.clear();
  waitingBytes_ = 0;
  sink_.close();
  return false;
}
