/*
 * Recognises a file by comparing its leading bytes with fixed signatures: readHead fetches them,
 * `of` names the kind.
 */
#include "utils/common/file_signature.h"

#include <QFile>

namespace FileSignature {

Kind of(const QByteArray& head) {
  if (head.startsWith("\xFF\xD8\xFF")) return Kind::Jpeg;
  // The longest signature here, 8 bytes, so kHeadBytes cannot be smaller.
  if (head.startsWith("\x89PNG\r\n\x1A\n")) return Kind::Png;
  if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return Kind::Gif;
  if (head.startsWith("BM")) return Kind::Bmp;
  if (head.startsWith("%PDF-")) return Kind::Pdf;
  return Kind::Unknown;
}

std::optional<QByteArray> readHead(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.read(kHeadBytes);
}

}  // namespace FileSignature
