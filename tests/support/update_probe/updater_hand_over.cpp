/*
 * Reads the address from the documents folder as UTF-8 and records what the probe was given as one
 * JSON object.
 */
#include "updater_hand_over.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

QString UpdaterHandOver::updateUrlPath() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/updateUrl");
}

std::optional<QString> UpdaterHandOver::readUpdateUrl() {
  QFile file(updateUrlPath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // An existing but empty file gives an empty string, which differs from the nullopt of a file
  // that cannot be opened.
  return QString::fromUtf8(file.readAll());
}

bool UpdaterHandOver::writeMarker(const QString& path, const QStringList& arguments,
                                  const std::optional<QString>& url) {
  // An absent address is written as JSON null, so the reader can tell it from an empty one.
  QJsonObject marker{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                     {QStringLiteral("workingDirectory"), QDir::currentPath()},
                     {QStringLiteral("updateUrl"), url ? QJsonValue(*url) : QJsonValue()}};
  // QSaveFile writes to a temporary file and renames it on commit, so no half-written marker
  // appears at the path. commit also fails if an earlier write did, which is why write is not
  // checked by itself.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QJsonDocument(marker).toJson(QJsonDocument::Compact));
  return file.commit();
}
