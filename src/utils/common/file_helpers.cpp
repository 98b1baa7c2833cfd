/*
 * Appends to and deletes one log file through jobs posted to FileWorker. Each call resolves the
 * path on its own thread before posting, so a later setLogFolder does not redirect jobs already
 * queued. The jobs share no state beyond the file itself.
 */
#include "utils/common/file_helpers.h"

#include "customers/customer_config_manager.h"
#include "utils/common/file_worker.h"
#include "utils/common/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QStandardPaths>

namespace {

QMutex folderMutex;
QString folderOverride;

bool appendLine(const QString& path, const QString& text) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QFileInfo::exists(folder) && !PrivateFiles::makeFolder(folder)) return false;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  // Still empty means just created or never written to: permissions are set before the first line
  // goes in, and later appends leave them alone.
  if (file.size() == 0) file.setPermissions(PrivateFiles::kFile);
  const QByteArray line = text.toUtf8() + '\n';
  return file.write(line) == line.size();
}

}  // namespace

QString FileHelpers::logFilePath() {
  QMutexLocker lock(&folderMutex);
  const QString folder =
      folderOverride.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folderOverride;
  return folder + "/" + CustomerConfigManager::customerConfig().logFileName();
}

void FileHelpers::setLogFolder(const QString& folder) {
  QMutexLocker lock(&folderMutex);
  folderOverride = folder;
}

void FileHelpers::writeFile(const QString& text) {
  const QString path = logFilePath();
  FileWorker::post([path, text] { appendLine(path, text); });
}

void FileHelpers::writeFile(const QString& text, QObject* context, std::function<void(bool)> done) {
  const QString path = logFilePath();
  QPointer<QObject> target(context);
  FileWorker::post([path, text, target, done = std::move(done)] {
    const bool ok = appendLine(path, text);
    // Checked on the worker after the append, so a vanished context loses the answer but not the
    // line; the queued call then runs `done` from the context's event loop.
    if (target && done)
      QMetaObject::invokeMethod(
          target.data(), [done, ok] { done(ok); }, Qt::QueuedConnection);
  });
}

void FileHelpers::deleteFile() {
  const QString path = logFilePath();
  FileWorker::post([path] {
    if (QFile::exists(path)) QFile::remove(path);
  });
}

bool FileHelpers::waitForPending(int timeoutMs) { return FileWorker::waitForPending(timeoutMs); }
