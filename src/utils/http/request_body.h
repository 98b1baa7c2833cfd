#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

// The body of a POST as the transport reads it: once, from its start to its
// end, piece by piece as the connection takes it (a file is never read whole
// into memory). Nothing can move back: a body read once cannot be sent again.
class RequestBody {
 public:
  virtual ~RequestBody() = default;

  // The whole size, sent as the Content-Length.
  virtual qint64 size() const = 0;
  // Up to `max` bytes into `out`: how many, 0 at the end, -1 when the body
  // cannot be read on (a file that shrank or failed).
  virtual qint64 read(char* out, qint64 max) = 0;

  // A body of these bytes.
  static std::unique_ptr<RequestBody> of(QByteArray bytes);
};
