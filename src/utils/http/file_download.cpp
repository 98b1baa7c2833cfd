/*
 * Opens a QSaveFile for the path, has HttpManager stream the body into it, and commits or drops it
 * in the completion, which reports the outcome through done.
 */
#include "utils/http/file_download.h"

#include "utils/http/http_manager.h"

#include <QDebug>
#include <QMetaObject>
#include <QSaveFile>

#include <memory>

void FileDownload::save(QObject* context, const QString& address, const QString& path, Done done) {
  auto file = std::make_shared<QSaveFile>(path);
  if (!file->open(QIODevice::WriteOnly)) {
    qInfo().noquote() << "Download: cannot write" << path << file->errorString();
    // Queued, so that done never runs inside save, even when the file cannot be opened.
    QMetaObject::invokeMethod(
        HttpManager::getInstance(), [done = std::move(done)] { done(QString()); }, Qt::QueuedConnection);
    return;
  }
  // The file goes with the completion: when it is dropped, the temporary
  // file goes too.
  HttpManager::getInstance()->download(context, address, file.get(), kMaxBytes,
                                       [file, done = std::move(done)](const HttpManager::DownloadResult& result) {
                                         // Only a successful commit puts the new file at the path;
                                         // if it fails, the download counts as failed although its
                                         // body was saved.
                                         if (result.saved && file->commit()) {
                                           done(std::nullopt);
                                           return;
                                         }
                                         file->cancelWriting();
                                         done(result.msg);
                                       });
}
