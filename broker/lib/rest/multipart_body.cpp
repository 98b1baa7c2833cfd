/*
 * Takes the boundary out of a content type and cuts a multipart body into parts with it. The
 * parser walks from delimiter to delimiter and gives up on the whole body at the first break in
 * the structure, so callers never see a partial list.
 */
#include "multipart_body.h"

#include <QRegularExpression>

std::optional<QByteArray> MultipartBody::boundary(const QByteArray& contentType) {
  if (!contentType.trimmed().toLower().startsWith("multipart/form-data")) return std::nullopt;
  static const QRegularExpression re(QStringLiteral("boundary=(\"([^\"]+)\"|([^;\\s]+))"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(contentType));
  if (!m.hasMatch()) return std::nullopt;
  const QString value = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
  if (value.isEmpty()) return std::nullopt;
  return value.toLatin1();
}

namespace {

// A parameter of a Content-Disposition header: name="x" or name=x.
std::optional<QString> dispositionParam(const QByteArray& header, const QByteArray& key) {
  // The name must follow the start or a semicolon, which keeps a search for "name" from matching
  // inside "filename".
  const QRegularExpression re(
      QStringLiteral("(?:^|;)\\s*%1\\s*=\\s*(?:\"([^\"]*)\"|([^;]*))").arg(QString::fromLatin1(key)),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(QString::fromUtf8(header));
  if (!m.hasMatch()) return std::nullopt;
  // Testing the capture's position, not its text, tells a quoted empty value from an unquoted one.
  return m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2).trimmed();
}

}  // namespace

std::optional<QList<MultipartPart>> MultipartBody::parse(const QByteArray& body, const QByteArray& boundary) {
  const QByteArray delimiter = "--" + boundary;
  qsizetype at = body.indexOf(delimiter);
  if (at < 0) return std::nullopt;
  QList<MultipartPart> parts;
  while (true) {
    // At the top of each round "at" stands on the first dash of a delimiter.
    at += delimiter.size();
    if (body.mid(at, 2) == "--") return parts;  // closing delimiter
    if (body.mid(at, 2) != "\r\n") return std::nullopt;
    at += 2;
    const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
    if (headersEnd < 0) return std::nullopt;
    // The line break before a delimiter belongs to the delimiter, not to the data. Searching from
    // the end of the headers also finds a part with empty data.
    const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd + 4);
    if (next < 0) return std::nullopt;

    MultipartPart part;
    const QList<QByteArray> headerLines = body.mid(at, headersEnd - at).split('\n');
    for (QByteArray line : headerLines) {
      line = line.trimmed();
      const qsizetype colon = line.indexOf(':');
      if (colon < 0) continue;
      const QByteArray name = line.left(colon).trimmed().toLower();
      const QByteArray value = line.mid(colon + 1).trimmed();
      if (name == "content-disposition") {
        part.name = dispositionParam(value, "name").value_or(QString());
        part.fileName = dispositionParam(value, "filename");
      } else if (name == "content-type") {
        part.contentType = value;
      }
    }
    part.data = body.mid(headersEnd + 4, next - (headersEnd + 4));
    parts.append(part);
    // Skips that line break, so "at" is on the dashes again.
    at = next + 2;
  }
}
