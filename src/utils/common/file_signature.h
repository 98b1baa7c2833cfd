#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a file is by its first bytes, whatever its name says: the picture
// formats receipts may come in, and PDF. Only the first kHeadBytes matter, so
// a caller reads no more than that.
namespace FileSignature {

enum class Kind { Unknown, Jpeg, Png, Gif, Bmp, Pdf };

constexpr qsizetype kHeadBytes = 8;

Kind of(const QByteArray& head);
inline bool isPicture(Kind kind) { return kind != Kind::Unknown && kind != Kind::Pdf; }
// The first kHeadBytes of the file at `path`; nothing when it cannot be read.
std::optional<QByteArray> readHead(const QString& path);

}  // namespace FileSignature
