#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtEndian>

// Pictures a server could send as a bank logo (tests and benchmarks).
namespace LogoPictures {

// A one-colour PNG of `size`: a few kilobytes however many pixels it states.
inline QByteArray plainPng(QSize size) {
  QImage image(size, QImage::Format_Mono);
  image.setColorTable({qRgb(0x20, 0x60, 0xc0), qRgb(0xff, 0xff, 0xff)});
  image.fill(0);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// An icon file of one entry whose directory states 16 x 16 and whose picture
// is `png`.
inline QByteArray iconHolding(const QByteArray& png) {
  QByteArray out(6 + 16, '\0');
  auto* d = reinterpret_cast<uchar*>(out.data());
  qToLittleEndian<quint16>(1, d + 2);  // an icon
  qToLittleEndian<quint16>(1, d + 4);  // one entry
  d[6] = 16;
  d[7] = 16;
  qToLittleEndian<quint16>(1, d + 10);
  qToLittleEndian<quint16>(32, d + 12);
  qToLittleEndian<quint32>(quint32(png.size()), d + 14);
  qToLittleEndian<quint32>(22, d + 18);
  return out + png;
}

}  // namespace LogoPictures
