#include "utils/common/file_util.h"

#include "utils/common/file_worker.h"
#include "utils/common/private_files.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

std::optional<QString> readUtf8(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning().noquote() << "cannot read" << path << file.errorString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    qWarning().noquote() << "cannot read" << path << file.errorString();
    return std::nullopt;
  }
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    qWarning().noquote() << "not UTF-8 text:" << path;
    return std::nullopt;
  }
  return text;
}

template <class Result>
void answer(const QPointer<QObject>& target, const std::function<void(Result)>& done, Result result) {
  if (target && done)
    QMetaObject::invokeMethod(target.data(), [done, result] { done(result); }, Qt::QueuedConnection);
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
  FileWorker::post([path, text, target, done = std::move(done)] {
    answer(target, done, replaceContent(path, text.toUtf8()));
  });
}

void FileUtil::writeProducedToFileAsync(std::function<QByteArray()> produce) {
  const QString path = cacheFilePath();
  FileWorker::post([path, produce = std::move(produce)] {
    {
      const QByteArray text = produce();
      if (!text.isEmpty()) replaceContent(path, text);
    }
#if defined(__GLIBC__)
    // Producing a large text (the universe's: tens of MB of short-lived
    // JSON) leaves its pages in this thread's allocator arena, which glibc
    // keeps for the life of the process; give them back.
    malloc_trim(0);
#endif
  });
}

std::optional<QString> FileUtil::getResultFromCache() { return getResultFromCache(cacheFilePath()); }

std::optional<QString> FileUtil::getResultFromCache(const QString& path) {
  if (!QFileInfo::exists(path)) return std::nullopt;
  return readUtf8(path);
}

void FileUtil::getResultFromCacheAsync(QObject* context, std::function<void(std::optional<QString>)> done) {
  const QString path = cacheFilePath();
  QPointer<QObject> target(context);
  FileWorker::post([path, target, done = std::move(done)] {
    answer(target, done, QFileInfo::exists(path) ? readUtf8(path) : std::optional<QString>());
  });
}

std::optional<QString> FileUtil::loadAsset(const QString& name) {
  const QString resource = ":/" + name;
  if (QFile::exists(resource)) return readUtf8(resource);
  const QString path = assetRoot() + "/" + name;
  if (!QFileInfo::exists(path)) {
    qWarning().noquote() << "missing asset" << name;
    return std::nullopt;
  }
  return readUtf8(path);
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
