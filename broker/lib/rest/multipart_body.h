#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One part of a multipart/form-data body.
struct MultipartPart {
  QString name;
  std::optional<QString> fileName;  // set for file parts
  QByteArray contentType;
  QByteArray data;
};

// Reads multipart/form-data bodies the way a web server does.
class MultipartBody {
 public:
  // The boundary of a "multipart/form-data; boundary=…" content type.
  static std::optional<QByteArray> boundary(const QByteArray& contentType);
  // Nothing when the body is not well formed for that boundary.
  static std::optional<QList<MultipartPart>> parse(const QByteArray& body, const QByteArray& boundary);
};
