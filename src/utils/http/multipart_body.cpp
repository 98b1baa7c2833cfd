/*
 * Lays out an upload as a list of pieces, text held in memory and one marker standing for the
 * file, and serves them in order. form() opens the file and adds up size_ with every piece, so the
 * total is known before the first read. read() moves piece_ and pieceOffset_ forward only.
 */
#include "utils/http/multipart_body.h"

#include "utils/http/request_url.h"

#include <QRandomGenerator>

#include <cstring>

namespace {

QByteArray multipartDispositionValue(const QString& text) {
  QByteArray out = text.toUtf8();
  out.replace('"', "%22");
  out.replace('\r', "");
  out.replace('\n', "");
  return out;
}

// Random enough never to occur in a file.
QByteArray multipartBoundary() {
  // The 24 bytes are filled as six 32-bit numbers and give 32 base64 characters, with no "="
  // padding at the end.
  QByteArray random(24, Qt::Uninitialized);
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
  return "boundary_.oOo._" + random.toBase64();
}

}  // namespace

MultipartBody::MultipartBody(QByteArray boundary) : boundary_(std::move(boundary)) {}

std::unique_ptr<MultipartBody> MultipartBody::form(const OrderedJsonMap& fields, const QString& fileField,
                                                   const QString& fileName, const QString& filePath) {
  std::unique_ptr<MultipartBody> body(new MultipartBody(multipartBoundary()));
  body->file_.setFileName(filePath);
  if (!body->file_.open(QIODevice::ReadOnly)) return nullptr;
  // Fixed once: read() takes this many bytes from the file, even if it grows afterwards.
  body->fileSize_ = body->file_.size();
  const QByteArray delimiter = "--" + body->boundary_ + "\r\n";
  for (const auto& [key, value] : fields) {
    body->appendText(delimiter + "Content-Disposition: form-data; name=\"" + multipartDispositionValue(key) +
                     "\"\r\n\r\n" + RequestUrl::queryValueText(value).toUtf8() + "\r\n");
  }
  body->appendText(delimiter + "Content-Disposition: form-data; name=\"" + multipartDispositionValue(fileField) +
                   "\"; filename=\"" + multipartDispositionValue(fileName) +
                   "\"\r\nContent-Type: application/octet-stream\r\n\r\n");
  // The marker has no bytes of its own, so the file's size is added by hand; appendText() would
  // count 0.
  body->pieces_.append(Piece{{}, true});
  body->size_ += body->fileSize_;
  body->appendText("\r\n--" + body->boundary_ + "--\r\n");
  return body;
}

void MultipartBody::appendText(const QByteArray& bytes) {
  pieces_.append(Piece{bytes, false});
  size_ += bytes.size();
}

QByteArray MultipartBody::contentType() const { return "multipart/form-data; boundary=" + boundary_; }

qint64 MultipartBody::read(char* out, qint64 max) {
  qint64 written = 0;
  while (written < max && piece_ < pieces_.size()) {
    const Piece& piece = pieces_[piece_];
    const qint64 length = piece.file ? fileSize_ : piece.bytes.size();
    // Bounded by the room left and by the rest of the piece: with max 10 and 4 bytes left in a
    // text, the first pass copies 4 and the next takes up to 6 from the file.
    const qint64 count = qMin(max - written, length - pieceOffset_);
    if (piece.file) {
      // The file must hold what its size promised: a file that shrank meanwhile fails the body.
      if (count > 0 && file_.read(out + written, count) != count) return -1;
    } else {
      std::memcpy(out + written, piece.bytes.constData() + pieceOffset_, size_t(count));
    }
    written += count;
    pieceOffset_ += count;
    // An empty file has length 0, so it is passed here without a read.
    if (pieceOffset_ == length) {
      ++piece_;
      pieceOffset_ = 0;
    }
  }
  return written;
}
