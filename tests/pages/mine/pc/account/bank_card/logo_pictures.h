#pragma once

#include "utils/common/crc32.h"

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

// An icon file of `entries` entries whose directory states 16 x 16 and whose
// picture is, for each of them, `png`.
inline QByteArray iconHolding(const QByteArray& png, int entries = 1) {
  const qsizetype directory = 6 + 16 * qsizetype(entries);
  QByteArray out(directory, '\0');
  auto* d = reinterpret_cast<uchar*>(out.data());
  qToLittleEndian<quint16>(1, d + 2);  // an icon
  qToLittleEndian<quint16>(quint16(entries), d + 4);
  for (int i = 0; i < entries; ++i) {
    uchar* entry = d + 6 + 16 * i;
    entry[0] = 16;
    entry[1] = 16;
    qToLittleEndian<quint16>(1, entry + 4);
    qToLittleEndian<quint16>(32, entry + 6);
    qToLittleEndian<quint32>(quint32(png.size()), entry + 8);
    qToLittleEndian<quint32>(quint32(directory), entry + 12);
  }
  return out + png;
}

// A PNG chunk of `type` holding `data`.
inline QByteArray pngChunk(const char* type, const QByteArray& data) {
  QByteArray out(4, '\0');
  qToBigEndian<quint32>(quint32(data.size()), out.data());
  const QByteArray typed = QByteArray(type, 4) + data;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(CRC32::compute(typed), crc.data());
  return out + typed + crc;
}

// `count` text chunks of `type` ("zTXt", or "iTXt" marked compressed), each
// a few hundred bytes that inflate to `inflated` bytes of text.
inline QByteArray compressedTextChunks(const char* type, int count, int inflated) {
  // qCompress puts the length before the zlib stream.
  const QByteArray stream = qCompress(QByteArray(inflated, 'A'), 9).mid(4);
  const bool international = QByteArrayView(type, 4) == "iTXt";
  QByteArray out;
  for (int i = 0; i < count; ++i) {
    const QByteArray keyword = "Comment" + QByteArray::number(i) + '\0';
    // International text: compressed, method 0, then an empty language tag and translated keyword.
    const QByteArray head = international ? QByteArray("\1\0\0\0", 4) : QByteArray(1, '\0');
    out += pngChunk(type, keyword + head + stream);
  }
  return out;
}

// `png` with `chunks` after its header chunk (signature 8 bytes, IHDR 25).
inline QByteArray withChunks(const QByteArray& png, const QByteArray& chunks) {
  return png.first(8 + 25) + chunks + png.sliced(8 + 25);
}

// A 16 × 16 logo of 254 KB that states nothing larger, and whose thousand
// compressed text chunks inflate to 240 MB of text.
inline QByteArray compressedTextLogo() {
  return withChunks(plainPng(QSize(16, 16)), compressedTextChunks("zTXt", 1000, 240 * 1000));
}

// An icon of 253 KB: 8,000 entries, each the one 16 x 16 PNG after them,
// which holds 10,900 empty chunks besides its picture.
inline QByteArray manyEntryIconLogo() {
  return iconHolding(withChunks(plainPng(QSize(16, 16)), pngChunk("prVt", {}).repeated(10900)), 8000);
}

}  // namespace LogoPictures
