#pragma once

#include "utils/socket/frame_buffer.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// One received trade frame. The views point into the assembler's buffer and
// stay valid until its next `append` or `clear`.
struct TradeFrame {
  quint8 type = 0;
  quint8 status = 0;
  quint32 crc = 0;       // as received; checking it is the caller's business
  QByteArrayView frame;  // header and body
  QByteArrayView body;
};

// Reassembles trade frames (16-byte header with a 16-bit body length) from
// the chunks of a byte stream. Bytes in, frames out: no socket involved.
class TradeFrameAssembler {
 public:
  void append(QByteArrayView chunk) { buffer_.append(chunk); }
  // The next whole frame, consumed; nothing while it is incomplete.
  std::optional<TradeFrame> next();
  void clear() { buffer_.clear(); }
  qsizetype pending() const { return buffer_.size(); }

 private:
  FrameBuffer buffer_;
};
