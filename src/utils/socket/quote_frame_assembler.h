#pragma once

#include "utils/socket/frame_buffer.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// Reassembles quote frames (8-byte header with a 32-bit body length) from the
// chunks of a byte stream. Bytes in, bodies out: no socket involved.
//
// A length above kMaxBody cannot be a quote (real bodies are under 1 KiB):
// the stream is corrupt from there on, `corrupt()` turns true and no further
// frame comes out until `clear()`.
class QuoteFrameAssembler {
 public:
  static constexpr qsizetype kMaxBody = 64 * 1024;

  void append(QByteArrayView chunk);
  // The same, without copying the chunk: a chunk that starts on a frame is
  // read in place, and one that starts inside a frame gives only the bytes
  // that finish it to a copy (reads rarely end on a frame).
  void append(const QByteArray& chunk);
  // The body of the next whole frame, consumed; the view stays valid until
  // the next call of `next`, `append` or `clear`. Nothing while incomplete or
  // corrupt.
  std::optional<QByteArrayView> next();
  bool corrupt() const { return corrupt_; }
  // Whether `next` would give a frame or find the stream corrupt.
  bool hasFrame() const;
  void clear();
  qsizetype pending() const { return buffer_.size() + waiting_.size() - waitingFrom_; }
  qsizetype capacityUsed() const { return buffer_.capacityUsed() + waiting_.size(); }

 private:
  // How many bytes of `chunk` finish the frame begun in the buffer: 0 when
  // the buffer is empty, -1 when they cannot be told apart (the buffer holds
  // more than one frame's beginning, or the chunk does not finish it).
  qsizetype bytesFinishingFrame(QByteArrayView chunk) const;
  // Moves the chunk that waits behind the finished frame into the buffer.
  void takeWaiting();
  void clearBytes();

  FrameBuffer buffer_;
  // The rest of a chunk whose first bytes finished the frame in the buffer,
  // from `waitingFrom_` on: read once the buffer is empty.
  QByteArray waiting_;
  qsizetype waitingFrom_ = 0;
  bool corrupt_ = false;
};
