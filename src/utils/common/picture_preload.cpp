#include "utils/common/picture_preload.h"

#include "utils/common/background_job.h"

#include <QHash>
#include <QImageReader>

namespace {

struct Preload {
  bool arrived = false;
  QImage picture;
};

// path → the picture read ahead; an entry without `arrived` is still on the worker.
QHash<QString, Preload>& preloads() {
  static QHash<QString, Preload> entries;
  return entries;
}

QImage readPicture(const QString& path) {
  QImage picture = QImageReader(path).read();
  // The form a raster pixmap keeps, so that the window's pixmap takes the
  // pixels without converting them on the interface thread.
  if (!picture.isNull())
    picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  return picture;
}

}  // namespace

void PicturePreload::start(const QString& path) {
  if (preloads().contains(path)) return;
  preloads().insert(path, Preload{});
  BackgroundJob::run(
      nullptr, [path] { return readPicture(path); },
      [path](QImage&& picture) {
        // Taken meanwhile: the window read it itself.
        auto found = preloads().find(path);
        if (found == preloads().end() || found->arrived) return;
        found->arrived = true;
        found->picture = std::move(picture);
      });
}

QImage PicturePreload::take(const QString& path) {
  const auto found = preloads().find(path);
  if (found != preloads().end() && found->arrived) {
    QImage picture = std::move(found->picture);
    preloads().erase(found);
    return picture;
  }
  if (found != preloads().end()) preloads().erase(found);
  return readPicture(path);
}
