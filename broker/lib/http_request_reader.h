#pragma once

#include "http_request.h"

#include <QByteArray>
#include <QString>

// Incremental reader of one HTTP/1.1 request: request line, headers, and a
// body of Content-Length bytes. Chunked bodies are refused; the client never
// sends them. Sizes are bounded so a runaway peer cannot exhaust memory.
class HttpRequestReader {
 public:
  enum class State { NeedMore, Complete, Malformed };

  static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
  static constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;

  // Adds received bytes; answers the state after them. Once Complete or
  // Malformed, further bytes are ignored.
  State feed(const QByteArray& bytes);

  State state() const { return state_; }
  const HttpRequest& request() const { return request_; }
  QString error() const { return error_; }

 private:
  State fail(const QString& why);
  bool parseHead(const QByteArray& head);

  State state_ = State::NeedMore;
  QByteArray buffer_;
  bool headDone_ = false;
  qsizetype headScanned_ = 0;  // bytes of the head already searched for its end
  qsizetype bodyLength_ = 0;
  HttpRequest request_;
  QString error_;
};
