#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

// Saving a server's file to a path the user chose: the body streams into a
// temporary file beside it that replaces the file at `path` only when the
// whole body arrived. Any failure leaves an older file there untouched.
namespace FileDownload {

// The largest file taken.
inline constexpr qint64 kMaxBytes = qint64(50) * 1024 * 1024;

// `done` gets nothing on success, else the text to show: the server's own
// message, or empty when it sent none.
using Done = std::function<void(std::optional<QString> failure)>;
void save(QObject* context, const QString& address, const QString& path, Done done);

}  // namespace FileDownload
