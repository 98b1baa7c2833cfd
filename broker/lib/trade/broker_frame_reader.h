#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <optional>

// Server-side reassembly of client frames for the trade and quote listeners:
// a fixed-size header holding the body length, then the body.
//   trade: 16-byte header, length in bytes 0-1 (16-bit big-endian)
//   quote:  8-byte header, length in bytes 4-7 (32-bit big-endian)
// A body longer than the kind's cap (far above any real login, order or
// subscription) is never buffered: the reader fails and takes no more bytes,
// and the listener closes the connection.
class BrokerFrameReader {
 public:
  enum class Kind { Trade, Quote };

  static constexpr qsizetype kMaxTradeBodyBytes = 16 * 1024;
  static constexpr qsizetype kMaxQuoteBodyBytes = 1024 * 1024;

  explicit BrokerFrameReader(Kind kind) : kind_(kind) {}

  void append(const QByteArray& bytes) {
    if (failed_) return;
    if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
      buffer_.remove(0, offset_);
      offset_ = 0;
    }
    buffer_.append(bytes);
  }

  // The next whole frame (header and body), consumed; nothing while incomplete.
  std::optional<QByteArray> next() {
    const qsizetype available = buffer_.size() - offset_;
    const qsizetype headerSize = kind_ == Kind::Trade ? 16 : 8;
    if (available < headerSize) return std::nullopt;
    const auto* header = reinterpret_cast<const uchar*>(buffer_.constData() + offset_);
    const qsizetype length = kind_ == Kind::Trade ? qsizetype(qFromBigEndian<quint16>(header))
                                                  : qsizetype(qFromBigEndian<quint32>(header + 4));
    if (length > maxBodyBytes()) {
      failed_ = true;
      buffer_.clear();
      offset_ = 0;
      return std::nullopt;
    }
    if (available < headerSize + length) return std::nullopt;
    QByteArray frame = buffer_.mid(offset_, headerSize + length);
    offset_ += headerSize + length;
    return frame;
  }

  qsizetype pending() const { return buffer_.size() - offset_; }
  qsizetype maxBodyBytes() const { return kind_ == Kind::Trade ? kMaxTradeBodyBytes : kMaxQuoteBodyBytes; }
  // A frame announced a body over maxBodyBytes().
  bool failed() const { return failed_; }

 private:
  Kind kind_;
  QByteArray buffer_;
  qsizetype offset_ = 0;
  bool failed_ = false;
};
