/*
 * Parses one HTTP/1.x request from pieces of any size. feed() collects bytes up to the blank line,
 * hands the head to parseHead() and then waits for as many body bytes as Content-Length declares.
 * Once the state is Complete or Malformed it stays so, and further bytes are ignored.
 */
#include "http_request_reader.h"

#include <QList>

#include <algorithm>

HttpRequestReader::State HttpRequestReader::fail(const QString& why) {
  error_ = why;
  state_ = State::Malformed;
  buffer_.clear();
  return state_;
}

HttpRequestReader::State HttpRequestReader::feed(const QByteArray& bytes) {
  if (state_ != State::NeedMore) return state_;
  buffer_.append(bytes);
  if (!headDone_) {
    // Only the new bytes are searched, with the three before them that may
    // begin the blank line: a head sent a byte at a time is read in linear
    // time.
    const qsizetype end = buffer_.indexOf("\r\n\r\n", std::max<qsizetype>(0, headScanned_ - 3));
    if (end < 0) {
      headScanned_ = buffer_.size();
      // Stops a head that never ends from growing the buffer without limit.
      if (buffer_.size() > kMaxHeaderBytes) return fail(QStringLiteral("header block too large"));
      return state_;
    }
    // The blank line may come in the same piece that exceeds the limit, so the size is checked
    // here too.
    if (end > kMaxHeaderBytes) return fail(QStringLiteral("header block too large"));
    // parseHead() has already called fail(), so the state returned is Malformed.
    if (!parseHead(buffer_.left(end))) return state_;
    buffer_.remove(0, end + 4);
    headDone_ = true;
  }
  if (buffer_.size() < bodyLength_) return state_;
  // Bytes beyond the declared length are dropped with the buffer; a reader takes one request.
  request_.body = buffer_.left(bodyLength_);
  buffer_.clear();
  state_ = State::Complete;
  return state_;
}

bool HttpRequestReader::parseHead(const QByteArray& head) {
  const QList<QByteArray> lines = head.split('\n');
  // Trimming removes the "\r" left by splitting at "\n". A doubled space yields an empty fourth
  // part and is refused.
  const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
  if (start.size() != 3 || start[0].isEmpty() || !start[1].startsWith('/') || !start[2].startsWith("HTTP/1.")) {
    fail(QStringLiteral("bad request line"));
    return false;
  }
  request_.method = start[0];
  const QByteArray target = start[1];
  // The first "?" divides: "/a?b=1" gives path "/a" and query "b=1".
  const qsizetype q = target.indexOf('?');
  request_.path = QString::fromUtf8(q < 0 ? target : target.left(q));
  request_.query = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));

  bool haveLength = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    const qsizetype colon = line.indexOf(':');
    // Refuses a line without a colon (-1) and one with an empty name (0).
    if (colon <= 0) {
      fail(QStringLiteral("bad header line"));
      return false;
    }
    const QByteArray name = line.left(colon).trimmed();
    const QByteArray value = line.mid(colon + 1).trimmed();
    request_.headers.append({name, value});
    if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
      fail(QStringLiteral("chunked bodies are not supported"));
      return false;
    }
    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
      bool ok = false;
      const qlonglong n = value.toLongLong(&ok);
      // A repeated length passes only if equal: 5 and 5 is accepted, 5 and 6 fails.
      if (!ok || n < 0 || (haveLength && n != bodyLength_)) {
        fail(QStringLiteral("bad Content-Length"));
        return false;
      }
      // Compared before the conversion to qsizetype, which may be narrower than qlonglong.
      if (n > kMaxBodyBytes) {
        fail(QStringLiteral("body too large"));
        return false;
      }
      bodyLength_ = qsizetype(n);
      haveLength = true;
    }
  }
  return true;
}
