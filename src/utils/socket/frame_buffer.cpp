/*
 * Appending either adopts a chunk or joins it to the unread bytes, while consuming only moves the
 * offset.
 */
#include "utils/socket/frame_buffer.h"

void FrameBuffer::append(QByteArrayView chunk) {
  // With 100 bytes held, 49 consumed stay in place and 50 are removed before the append.
  if (offset_ > 0 && (offset_ == buffer_.size() || offset_ >= buffer_.size() / 2)) {
    buffer_.remove(0, offset_);
    offset_ = 0;
  }
  buffer_.append(chunk);
}

void FrameBuffer::append(const QByteArray& chunk) { append(chunk, 0); }

void FrameBuffer::append(const QByteArray& chunk, qsizetype from) {
  if (size() > 0) {
    append(QByteArrayView(chunk).sliced(from));
    return;
  }
  buffer_ = chunk;
  offset_ = from;
}

void FrameBuffer::consume(qsizetype count) { offset_ = qMin(buffer_.size(), offset_ + qMax<qsizetype>(0, count)); }

void FrameBuffer::clear() {
  buffer_ = QByteArray();
  offset_ = 0;
}
