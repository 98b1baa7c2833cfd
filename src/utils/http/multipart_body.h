#pragma once

#include "utils/common/ordered_json_map.h"
#include "utils/http/request_body.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

// A multipart/form-data body of text fields and one file, in the layout the
// upload paths have always read: one part per field (its value as the
// query writes it), then the file part with its name, the file streamed from
// disk as the connection takes it. Quotes in names are written "%22" and line
// breaks left out, so that no name can end its header early.
class MultipartBody : public RequestBody {
 public:
  // Nothing when the file cannot be opened for reading.
  static std::unique_ptr<MultipartBody> form(const OrderedJsonMap& fields, const QString& fileField,
                                             const QString& fileName, const QString& filePath);

  // The "Content-Type" header's value, with the boundary.
  QByteArray contentType() const;

  qint64 size() const override { return size_; }
  qint64 read(char* out, qint64 max) override;

 private:
  explicit MultipartBody(QByteArray boundary);
  void appendText(const QByteArray& bytes);

  // A piece of the body: fixed bytes, or the file (empty bytes).
  struct Piece {
    QByteArray bytes;
    bool file = false;
  };

  QByteArray boundary_;
  QList<Piece> pieces_;
  QFile file_;
  qint64 fileSize_ = 0;
  qint64 size_ = 0;
  qsizetype piece_ = 0;     // the piece being read
  qint64 pieceOffset_ = 0;  // how far into it
};
