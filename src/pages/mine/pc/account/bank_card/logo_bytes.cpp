#include "pages/mine/pc/account/bank_card/logo_bytes.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
// Length, type and check around a chunk's data.
constexpr qsizetype kChunkFrame = 12;

bool isCompressedText(QByteArrayView type) { return type == "zTXt" || type == "iTXt"; }

bool isPngAt(const QByteArray& bytes, qsizetype offset) {
  return offset >= 0 && offset <= bytes.size() && QByteArrayView(bytes).sliced(offset).startsWith(kPngSignature);
}

// Calls visit(type, start, size) for each chunk, as its length states it, of
// the PNG stream at `offset` of `bytes` (isPngAt), up to its IEND or until
// visit answers false. False when a chunk runs past the bytes or there is
// no IEND.
template <class Visit>
bool eachPngChunk(const QByteArray& bytes, qsizetype offset, Visit visit) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  for (qsizetype at = offset + kPngSignature.size(); at <= bytes.size() - kChunkFrame;) {
    const qsizetype size = kChunkFrame + qFromBigEndian<quint32>(data + at);
    if (size > bytes.size() - at) return false;
    const QByteArrayView type(bytes.constData() + at + 4, 4);
    if (!visit(type, at, size) || type == "IEND") return true;
    at += size;
  }
  return false;
}

}  // namespace

bool LogoBytes::isLogoFormat(const QByteArray& format) {
  static const QByteArrayView kFormats[] = {"png", "jpeg", "gif", "bmp", "ico", "cur"};
  return std::find(std::begin(kFormats), std::end(kFormats), format) != std::end(kFormats);
}

QByteArray LogoBytes::withoutCompressedText(const QByteArray& png) {
  if (!isPngAt(png, 0)) return {};
  QByteArray out = kPngSignature;
  const bool whole = eachPngChunk(png, 0, [&](QByteArrayView type, qsizetype start, qsizetype size) {
    if (!isCompressedText(type)) out += QByteArrayView(png).sliced(start, size);
    return true;
  });
  return whole ? out : QByteArray();
}

LogoBytes::IconPngs LogoBytes::iconPngs(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const qsizetype size = bytes.size();
  IconPngs pngs;
  if (size < 6 || qFromLittleEndian<quint16>(data) != 0) return pngs;
  const int type = qFromLittleEndian<quint16>(data + 2);
  if (type != 1 && type != 2) return pngs;
  const int count = qFromLittleEndian<quint16>(data + 4);
  // Entries may point at one PNG, or at PNGs whose chunks lead into one
  // chain: a chunk read before ends the walk (what follows it is counted
  // already), so that thousands of entries cost what the bytes hold, not
  // entries x chunks (8,000 entries on one PNG of 10,900 chunks took seconds).
  std::vector<bool> walked(static_cast<size_t>(size));
  for (int i = 0; i < count && 6 + 16 * qsizetype(i + 1) <= size; ++i) {
    const qsizetype offset = qFromLittleEndian<quint32>(data + 6 + 16 * i + 12);
    if (!isPngAt(bytes, offset)) continue;
    const bool whole = eachPngChunk(bytes, offset, [&](QByteArrayView chunk, qsizetype start, qsizetype chunkSize) {
      if (walked[size_t(start)]) return false;
      walked[size_t(start)] = true;
      // The header chunk's data: width, height.
      if (chunk == "IHDR" && chunkSize >= kChunkFrame + 8) {
        const quint32 width = qFromBigEndian<quint32>(data + start + 8);
        const quint32 height = qFromBigEndian<quint32>(data + start + 12);
        pngs.largest =
            pngs.largest.expandedTo(QSize(int(qMin<quint32>(width, INT_MAX)), int(qMin<quint32>(height, INT_MAX))));
      }
      if (isCompressedText(chunk)) pngs.refused = true;
      return true;
    });
    if (!whole) pngs.refused = true;
  }
  return pngs;
}
