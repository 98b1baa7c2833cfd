// Paints every picture of the inventory and writes the resource list that
// embeds them, so the views find their pictures from any working directory.
//   picture_asset_gen <output folder> <customer id>

#include "picture_assets/picture_inventory.h"
#include "picture_assets/picture_painter.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

QString relativePath(const picture_assets::Entry& entry, const QString& customer) {
  const QString folder = entry.folder == picture_assets::Folder::Images ? QStringLiteral("images") : customer;
  return QStringLiteral("assets/pc/") + folder + QLatin1Char('/') + QString::fromLatin1(entry.file);
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs the font database, which needs a platform; never a window.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_asset_gen <output folder> <customer id>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString customer = QString::fromLocal8Bit(argv[2]);
  QByteArray qrc = "<RCC>\n  <qresource prefix=\"/\">\n";
  for (const picture_assets::Entry& entry : picture_assets::kInventory) {
    const QImage image = picture_assets::paintPicture(entry);
    const QString path = relativePath(entry, customer);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG") || !write(out + QLatin1Char('/') + path, png)) {
      std::fprintf(stderr, "cannot paint or write %s\n", qPrintable(path));
      return 1;
    }
    qrc += "    <file>" + path.toUtf8() + "</file>\n";
  }
  qrc += "  </qresource>\n</RCC>\n";
  if (!write(out + QStringLiteral("/picture_assets.qrc"), qrc)) {
    std::fprintf(stderr, "cannot write the resource list to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
