#pragma once

#include <QString>

#include <optional>

// What the client hands over to the updater: the download address in the
// file "updateUrl" of the documents folder.
class UpdaterHandOver {
 public:
  static QString updateUrlPath();
  // The address, or nothing when the file is missing or unreadable.
  static std::optional<QString> readUpdateUrl();
  // Writes the arguments, the working folder and the address to `path` as
  // JSON (the hand-off tests read it back). Answers whether it was written.
  static bool writeMarker(const QString& path, const QStringList& arguments, const std::optional<QString>& url);
};
