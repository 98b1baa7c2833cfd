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
  // The same; a chunk that starts on a frame is taken over without a copy.
  void append(const QByteArray& chunk);
  // The body of the next whole frame, consumed; the view stays valid until
  // the next `append` or `clear`. Nothing while incomplete or corrupt.
  std::optional<QByteArrayView> next();
  bool corrupt() const { return corrupt_; }
  // Whether `next` would give a frame or find the stream corrupt.
  bool hasFrame() const;
  void clear();
  qsizetype pending() const { return buffer_.size(); }
  qsizetype capacityUsed() const { return buffer_.capacityUsed(); }

 private:
  FrameBuffer buffer_;
  bool corrupt_ = false;
};
