/*
 * Builds folder paths with Qt's file classes and narrows folders and existing files to owner-only
 * permissions.
 */
#include "utils/common/private_files.h"

#include <QDir>
#include <QFile>

bool PrivateFiles::makeFolder(const QString& path) {
  if (!QDir().mkpath(path)) return false;
  QFile::setPermissions(path, kFolder);
  return true;
}

bool PrivateFiles::restrict(const QString& path) { return QFile::setPermissions(path, kFile); }
