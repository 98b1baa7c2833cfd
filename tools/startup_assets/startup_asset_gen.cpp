// Writes the files shipped inside the client for its start-up: the stored
// copy of the stock universe ("assets/cache", the local broker's own, so that
// a first start names every security as the broker does), the splash picture
// of the customer, and the resource list that embeds both.
//   startup_asset_gen <output folder> <customer id>

#include "universe/universe_generator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

// A quiet market picture: a dark blue field, faint candles and a gold line.
QImage splashPicture() {
  const QSize size(1240, 840);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor(0x0B, 0x16, 0x2E));
  sky.setColorAt(0.6, QColor(0x12, 0x2C, 0x4F));
  sky.setColorAt(1, QColor(0x0E, 0x3B, 0x4A));
  p.fillRect(image.rect(), sky);

  p.setPen(QPen(QColor(255, 255, 255, 18), 1));
  for (int y = 120; y < size.height(); y += 120) p.drawLine(0, y, size.width(), y);

  double level = 520;
  for (int i = 0; i < 40; ++i) {
    const double x = 40 + i * 29.5;
    const double move = std::sin(i * 0.7) * 28 + std::cos(i * 0.31) * 18 - 6;
    const double open = level;
    const double close = level - move;
    level = close;
    const QColor colour = move >= 0 ? QColor(0xFB, 0x5B, 0x51, 70) : QColor(0x27, 0xBB, 0x81, 70);
    p.setPen(QPen(colour, 2));
    p.drawLine(QPointF(x + 8, std::min(open, close) - 18), QPointF(x + 8, std::max(open, close) + 18));
    p.fillRect(QRectF(x, std::min(open, close), 16, std::max(2.0, std::fabs(close - open))), colour);
  }

  QPainterPath line;
  for (int i = 0; i <= 124; ++i) {
    const double x = i * 10.0;
    const double y = 600 - i * 2.6 - std::sin(i * 0.23) * 40 - std::sin(i * 0.07) * 30;
    i == 0 ? line.moveTo(x, y) : line.lineTo(x, y);
  }
  p.setPen(QPen(QColor(0xF2, 0xBE, 0x49, 200), 5));
  p.drawPath(line);
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: startup_asset_gen <output folder> <customer id>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString customer = QString::fromLocal8Bit(argv[2]);
  const QString picture = QStringLiteral("assets/pc/") + customer + QStringLiteral("/splash_bg.png");

  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!splashPicture().save(&buffer, "PNG")) return 1;
  }
  const QByteArray qrc = "<RCC>\n  <qresource prefix=\"/\">\n    <file>assets/cache</file>\n    <file>" +
                         picture.toUtf8() + "</file>\n  </qresource>\n</RCC>\n";
  const bool ok =
      write(out + QStringLiteral("/assets/cache"), UniverseGenerator::replyJson(UniverseGenerator::Edition::Server)) &&
      write(out + QLatin1Char('/') + picture, png) && write(out + QStringLiteral("/startup_assets.qrc"), qrc);
  if (!ok) std::fprintf(stderr, "cannot write the start-up assets to %s\n", argv[1]);
  return ok ? 0 : 1;
}
