#pragma once

#include "catalogue_walk.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

// Small pieces the trading and funds catalogue tables share.
namespace CatalogueCalls {

using P = CatalogueProbe;

inline auto onError(P& p) {
  return [&p](const BaseResponse& e) { p.failure(e); };
}
template <typename T>
auto onOk(P& p) {
  return [&p](const T&) { p.success(); };
}
// Form I: a value counts as success, nothing as the empty completion.
template <typename T>
auto onDone(P& p) {
  return [&p](std::optional<T> value) {
    if (value) {
      p.success();
    } else {
      p.emptyOptional = true;
    }
  };
}

// A small file that lives as long as the test process, for the uploads.
inline QString uploadFile(const QString& name, const QByteArray& bytes = QByteArray("demo file\n")) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

}  // namespace CatalogueCalls
