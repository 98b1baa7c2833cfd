#include "utils/common/file_util.h"

#include "utils/common/file_worker.h"
#include "utils/common/private_files.h"
#include "utils/common/worker_memory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QResource>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

// Outside any namespace: the macro declares the resource's init function.
static void registerPictureAssets() { Q_INIT_RESOURCE(picture_assets); }

namespace {

QMutex overridesMutex;
QString documentsOverride;
QString assetRootOverride;

QString documentsPath(const char* name) {
  QMutexLocker lock(&overridesMutex);
  const QString folder = documentsOverride.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : documentsOverride;
  return folder + "/" + name;
}

bool replaceContent(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  const bool opened = file.open(QIODevice::WriteOnly);
  if (opened) file.setPermissions(PrivateFiles::kFile);  // on the temporary file, before any content
  if (!opened || file.write(content) != content.size() || !file.commit()) {
    qWarning().noquote() << "cannot write" << path << file.errorString();
    return false;
  }
  qInfo().noquote() << "写入成功";
  return true;
}

// An embedded resource's bytes, decompressed once (or, stored as they are,
// without a copy): read as a file, the megabytes of the shipped universe
// were decompressed into one buffer and copied into another.
std::optional<QByteArray> resourceBytes(const QString& path) {
  if (!path.startsWith(u':') || !QFileInfo(path).isFile()) return std::nullopt;
  const QResource resource(path);
  if (!resource.isValid()) return std::nullopt;
  return resource.uncompressedData();
}

// The file's bytes when they are valid UTF-8; nothing (and a warning) when
// it cannot be read or is not UTF-8 text.
std::optional<QByteArray> readUtf8Bytes(const QString& path) {
  std::optional<QByteArray> bytes = resourceBytes(path);
  if (!bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      qWarning().noquote() << "cannot read" << path << file.errorString();
      return std::nullopt;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
      qWarning().noquote() << "cannot read" << path << file.errorString();
      return std::nullopt;
    }
  }
  if (!bytes->isValidUtf8()) {
    qWarning().noquote() << "not UTF-8 text:" << path;
    return std::nullopt;
  }
  return bytes;
}

std::optional<QString> readUtf8(const QString& path) {
  const std::optional<QByteArray> bytes = readUtf8Bytes(path);
  if (!bytes) return std::nullopt;
  return QString::fromUtf8(*bytes);
}

// The asset's file: the embedded resource, else the asset folder's file;
// empty when neither exists.
QString assetFile(const QString& name) {
  const QString resource = ":/" + name;
  if (QFile::exists(resource)) return resource;
  const QString path = FileUtil::assetRoot() + "/" + name;
  if (QFileInfo::exists(path)) return path;
  qWarning().noquote() << "missing asset" << name;
  return QString();
}

template <class Result>
void answer(const QPointer<QObject>& target, const std::function<void(Result)>& done, Result result) {
  if (target && done)
    QMetaObject::invokeMethod(
        target.data(), [done, result] { done(result); }, Qt::QueuedConnection);
}

}  // namespace

QString FileUtil::cacheFilePath() { return documentsPath("cache"); }

QString FileUtil::updateUrlFilePath() { return documentsPath("updateUrl"); }

void FileUtil::setDocumentsFolder(const QString& folder) {
  QMutexLocker lock(&overridesMutex);
  documentsOverride = folder;
}

bool FileUtil::writeToFile(const QString& text) { return replaceContent(cacheFilePath(), text.toUtf8()); }

void FileUtil::writeToFileAsync(const QString& text, QObject* context, std::function<void(bool)> done) {
  const QString path = cacheFilePath();
  QPointer<QObject> target(context);
  FileWorker::post(
      [path, text, target, done = std::move(done)] { answer(target, done, replaceContent(path, text.toUtf8())); });
}

void FileUtil::writeProducedToFileAsync(std::function<QByteArray()> produce) {
  const QString path = cacheFilePath();
  FileWorker::post([path, produce = std::move(produce)]() mutable {
    // Producing a large text (the universe's: tens of MB of short-lived
    // JSON) leaves its pages in this thread's allocator arena: they are
    // given back once the text is written and `produce` is gone.
    WorkerMemory::runThenGiveBack([path, produce = std::exchange(produce, nullptr)] {
      const QByteArray text = produce();
      if (!text.isEmpty()) replaceContent(path, text);
    });
  });
}

std::optional<QString> FileUtil::getResultFromCache() { return getResultFromCache(cacheFilePath()); }

std::optional<QString> FileUtil::getResultFromCache(const QString& path) {
  if (!QFileInfo::exists(path)) return std::nullopt;
  return readUtf8(path);
}

std::optional<QByteArray> FileUtil::cacheBytes(const QString& path) {
  if (!QFileInfo::exists(path)) return std::nullopt;
  return readUtf8Bytes(path);
}

void FileUtil::getResultFromCacheAsync(QObject* context, std::function<void(std::optional<QString>)> done) {
  const QString path = cacheFilePath();
  QPointer<QObject> target(context);
  FileWorker::post([path, target, done = std::move(done)] {
    answer(target, done, QFileInfo::exists(path) ? readUtf8(path) : std::optional<QString>());
  });
}

std::optional<QString> FileUtil::loadAsset(const QString& name) {
  const QString file = assetFile(name);
  if (file.isEmpty()) return std::nullopt;
  return readUtf8(file);
}

std::optional<QByteArray> FileUtil::loadAssetBytes(const QString& name) {
  const QString file = assetFile(name);
  if (file.isEmpty()) return std::nullopt;
  return readUtf8Bytes(file);
}

void FileUtil::setAssetRoot(const QString& folder) {
  QMutexLocker lock(&overridesMutex);
  assetRootOverride = folder;
}

QString FileUtil::assetRoot() {
  QMutexLocker lock(&overridesMutex);
  return assetRootOverride.isEmpty() ? QCoreApplication::applicationDirPath() : assetRootOverride;
}

QString FileUtil::assetPath(const QString& relative) {
  if (relative.isEmpty() || relative.startsWith(QLatin1Char(':')) || QDir::isAbsolutePath(relative)) return relative;
  static const bool registered = (registerPictureAssets(), true);
  Q_UNUSED(registered);
  const QString resource = QStringLiteral(":/") + relative;
  if (QFileInfo(resource).isFile()) return resource;
  return assetRoot() + QLatin1Char('/') + relative;
}

bool FileUtil::writeUpdateUrlToFile(const QString& url) { return replaceContent(updateUrlFilePath(), url.toUtf8()); }
