/*
 * Unpacks a compressed reply body in memory with zlib, picking the format from the encoding's
 * name. Output is gathered in fixed chunks, and a result comes back only when the stream reached
 * its proper end within the size limit.
 */
#include "utils/http/content_decoding.h"

#include <zlib.h>

namespace {

std::optional<QByteArray> inflateWith(const QByteArray& body, int windowBits, qint64 maxBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, windowBits) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
  stream.avail_in = static_cast<uInt>(body.size());
  QByteArray out;
  char buffer[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    rc = inflate(&stream, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    // Checked after each chunk, so `out` passes the limit by at most 16384 bytes before the loop
    // stops; exactly `maxBytes` is still accepted.
    if (out.size() > maxBytes) {
      rc = Z_MEM_ERROR;
      break;
    }
    // Input used up with room left in the buffer means the end marker is missing. A full buffer
    // may hide more output, so the loop goes round again.
    if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // truncated input
  }
  inflateEnd(&stream);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

std::optional<QByteArray> ContentDecoding::decode(const QByteArray& body, const QByteArray& contentEncoding,
                                                  qint64 maxBytes) {
  const QByteArray encoding = contentEncoding.trimmed().toLower();
  if (encoding.isEmpty() || encoding == "identity") return body;
  // An empty body has no stream to inflate and would count as corrupt, so it is returned as it is.
  if (body.isEmpty()) return body;
  // Adding 16 to the window bits makes zlib expect a gzip wrapper; below, the plain value expects
  // a zlib one and the negative value none.
  if (encoding == "gzip" || encoding == "x-gzip") return inflateWith(body, 16 + MAX_WBITS, maxBytes);
  if (encoding == "deflate") {
    if (auto wrapped = inflateWith(body, MAX_WBITS, maxBytes)) return wrapped;
    return inflateWith(body, -MAX_WBITS, maxBytes);
  }
  return std::nullopt;
}
