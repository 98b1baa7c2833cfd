/*
 * Compresses a whole body in one zlib call and answers an empty array on failure.
 */
#include "gzip_body.h"

#include <zlib.h>

QByteArray GzipBody::compress(const QByteArray& body) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // deflateBound covers the worst case, so one Z_FINISH call can complete.
  QByteArray out(qsizetype(deflateBound(&stream, uLong(body.size()))), Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
  stream.avail_in = uInt(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  const int rc = deflate(&stream, Z_FINISH);
  const qsizetype written = out.size() - qsizetype(stream.avail_out);
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) return {};
  out.truncate(written);
  return out;
}
