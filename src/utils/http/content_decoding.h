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
  // body is corrupt or the encoding unknown.
  static std::optional<QByteArray> decode(const QByteArray& body, const QByteArray& contentEncoding);
};
