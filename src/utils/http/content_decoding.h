#pragma once

#include <QByteArray>

#include <optional>

// Undoes the "Content-Encoding" of a reply body. The client asks for
// compressed replies itself, which turns off the network stack's own
// decoding, so it decodes them here.
class ContentDecoding {
 public:
  // "gzip", "x-gzip" and "deflate" (zlib-wrapped or raw) are decoded; an
  // empty or "identity" encoding returns the body unchanged. Nothing when the
  // body is corrupt, the encoding unknown, or the decoded body would be
  // larger than `maxBytes`.
  static std::optional<QByteArray> decode(const QByteArray& body, const QByteArray& contentEncoding,
                                          qint64 maxBytes = kMaxDecodedBytes);

  // Stops a hostile "zip bomb" from exhausting memory.
  static constexpr qint64 kMaxDecodedBytes = qint64(256) * 1024 * 1024;
};
