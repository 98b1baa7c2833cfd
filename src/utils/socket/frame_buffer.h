#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Bytes received and not yet consumed as frames. Frames are consumed by
// moving a read offset; the consumed front is dropped only when it has grown
// to half the buffer (or everything was read), so a chunk of n frames costs
// O(n), never O(n²).
//
// Views into `unread()` stay valid until the next `append` or `clear`.
class FrameBuffer {
 public:
  void append(QByteArrayView chunk);
  // A chunk that arrives while nothing is left unread is taken over as it is
  // (its bytes are shared, not copied): a flood's reads mostly end on a frame.
  void append(const QByteArray& chunk);
  // The bytes of `chunk` from `from` on, shared in the same way.
  void append(const QByteArray& chunk, qsizetype from);
  QByteArrayView unread() const { return QByteArrayView(buffer_).sliced(offset_); }
  qsizetype size() const { return buffer_.size() - offset_; }
  void consume(qsizetype count);
  // Drops everything and frees the memory.
  void clear();
  // Bytes held, consumed or not (for tests of the compaction).
  qsizetype capacityUsed() const { return buffer_.size(); }

 private:
  QByteArray buffer_;
  qsizetype offset_ = 0;
};
