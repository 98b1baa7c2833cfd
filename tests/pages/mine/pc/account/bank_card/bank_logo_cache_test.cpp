#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "pages/mine/pc/account/bank_card/logo_pictures.h"
#include "support/event_loop_wait.h"
#include "support/fakes/console_capture.h"
#include "support/held_workers.h"
#include "utils/common/crc32.h"
#include "utils/http/scripted_http_server.h"

#include <QImage>
#include <QImageReader>
#include <QNetworkReply>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using LogoPictures::compressedTextChunks;
using LogoPictures::iconHolding;
using LogoPictures::plainPng;
using LogoPictures::withChunks;

// A GIF whose screen is `screen` and which holds one empty frame of `size`
// per entry of `frames`.
QByteArray gifOf(QSize screen, const QList<QSize>& frames) {
  QByteArray out("GIF89a");
  const auto word = [&out](int value) { out += char(value & 0xff) + QByteArray(1, char((value >> 8) & 0xff)); };
  word(screen.width());
  word(screen.height());
  out += QByteArray("\x80\x00\x00", 3);  // a global table of two colours
  out += QByteArray("\x00\x00\x00\xff\xff\xff", 6);
  for (const QSize& frame : frames) {
    out += ',';
    word(0);
    word(0);
    word(frame.width());
    word(frame.height());
    out += QByteArray("\x00\x02\x01\x2c\x00", 5);  // no local table; codes "clear" and "end"
  }
  return out + ';';
}

// `text` compressed as gzip does it (a compressed SVG's form).
QByteArray gzipOf(const QByteArray& text) {
  // qCompress: the length, then a zlib stream whose 2-byte head and 4-byte
  // check gzip replaces with its own.
  const QByteArray deflated = qCompress(text, 9).mid(4 + 2).chopped(4);
  QByteArray tail(8, '\0');
  qToLittleEndian<quint32>(CRC32::compute(text), tail.data());
  qToLittleEndian<quint32>(quint32(text.size()), tail.data() + 4);
  return QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\xff", 10) + deflated + tail;
}

// What a decoded logo holds in memory: its pixels and the texts the file
// carried, which the reader keeps with the picture.
qsizetype keptBytes(const QImage& image) {
  qsizetype bytes = image.sizeInBytes();
  for (const QString& key : image.textKeys()) bytes += (key.size() + image.text(key).size()) * 2;
  return bytes;
}

// A picture is judged by the size it states before it is decoded and by what
// it decoded to after (an icon's PNG or a GIF's frame may be larger than the
// file states), and kept no larger than the logo's box needs. Texts that
// inflate (a 16 x 16 PNG's compressed text chunks) are dropped unread, and a
// picture whose size only its whole text tells (an SVG, which may also come
// compressed) is no logo.
TEST(BankLogoCacheTest, APictureIsRefusedOrKeptAtTheSizeOfALogo) {
  const QByteArray huge = plainPng(QSize(5700, 5700));
  ASSERT_LT(huge.size(), BankLogoCache::kMaxBytes) << "small enough to be fetched";
  const int kept = BankLogoCache::kKeptSide;
  const QByteArray small = plainPng(QSize(16, 16));
  const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><desc>)" +
                         QByteArray(100 * 1000, 'A') + "</desc></svg>";
  const struct {
    const char* what;
    QByteArray bytes;
    QSize size;  // invalid: refused
  } cases[] = {
      {"5,700 x 5,700 in a small file", huge, QSize()},
      {"wider than any logo", plainPng(QSize(BankLogoCache::kMaxSourceSide + 1, 8)), QSize()},
      {"a large logo", plainPng(QSize(600, 300)), QSize(kept, kept / 2)},
      {"a thin strip", plainPng(QSize(1000, 1)), QSize(kept, 1)},
      {"a logo that fits", plainPng(QSize(16, 16)), QSize(16, 16)},
      {"no picture", "<html>not found</html>", QSize()},
      {"an icon stating 16 x 16 holding a 5,000 x 5,000 PNG", iconHolding(plainPng(QSize(5000, 5000))), QSize()},
      {"an icon stating 16 x 16 holding a 600 x 300 PNG", iconHolding(plainPng(QSize(600, 300))),
       QSize(kept, kept / 2)},
      {"an icon of 8,000 entries on one PNG of 10,900 chunks", LogoPictures::manyEntryIconLogo(), QSize(16, 16)},
      {"a GIF whose 16 x 16 screen holds a 5,000 x 5,000 frame", gifOf(QSize(16, 16), {QSize(5000, 5000)}),
       QSize(16, 16)},
      {"a GIF without a screen size and a 5,000 x 5,000 frame", gifOf(QSize(0, 0), {QSize(5000, 5000)}), QSize()},
      {"a GIF of two frames, the second 3,000 x 3,000", gifOf(QSize(16, 16), {QSize(16, 16), QSize(3000, 3000)}),
       QSize(16, 16)},
      {"16 x 16 with compressed text of 8 MB", withChunks(small, compressedTextChunks("zTXt", 8, 1 << 20)),
       QSize(16, 16)},
      {"16 x 16 with compressed international text of 8 MB",
       withChunks(small, compressedTextChunks("iTXt", 8, 1 << 20)), QSize(16, 16)},
      {"16 x 16 with compressed text after its pixels",
       small.chopped(12) + compressedTextChunks("zTXt", 8, 1 << 20) + small.last(12), QSize(16, 16)},
      {"an icon holding a PNG with compressed text",
       iconHolding(withChunks(small, compressedTextChunks("zTXt", 8, 1 << 20))), QSize()},
      {"an SVG stating 16 x 16", svg, QSize()},
      {"a compressed SVG stating 16 x 16", gzipOf(svg), QSize()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LT(c.bytes.size(), BankLogoCache::kMaxBytes) << "small enough to be fetched";
    const QImage image = BankLogoCache::decode(c.bytes);
    EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.size);
    EXPECT_LE(keptBytes(image), qsizetype(kept) * kept * 4);
  }
}

// An icon's PNG pictures are decoded at their own size, so their headers
// count as what the icon states: a huge one is refused unread, never
// decoded first (with the reader's allocation limit low, Qt would say it
// refused the allocation).
TEST(BankLogoCacheTest, AnIconsHugePictureIsRefusedBeforeItIsDecoded) {
  const int limit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(8);
  ConsoleCapture log;
  EXPECT_TRUE(BankLogoCache::decode(iconHolding(plainPng(QSize(5000, 5000)))).isNull());
  QImageReader::setAllocationLimit(limit);
  EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
}

// The reader inflates a compressed text chunk as it reads the header, before
// anything is decoded (libpng then stops a chunk at 8 MB, and says so): such
// chunks never reach it.
TEST(BankLogoCacheTest, CompressedTextIsDroppedBeforeTheReaderInflatesIt) {
  const QByteArray logo = withChunks(plainPng(QSize(16, 16)), compressedTextChunks("zTXt", 1, 9 << 20));
  {
    ConsoleCapture raw;
    EXPECT_EQ(QImage::fromData(logo).size(), QSize(16, 16));
    ASSERT_TRUE(raw.contains(QStringLiteral("zTXt"))) << "the reader inflates the text of these bytes";
  }
  ConsoleCapture log;
  EXPECT_EQ(BankLogoCache::decode(logo).size(), QSize(16, 16));
  EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
}

// Through the network: the picture is decoded on a worker (a busy worker
// delays it, the interface thread never does it), a refused one counts as a
// failed address, and the cache holds the scaled picture only.
TEST(BankLogoCacheTest, LogosAreDecodedOnAWorkerAndKeptScaled) {
  const QByteArray large = plainPng(QSize(600, 300));
  const QByteArray huge = plainPng(QSize(5700, 5700));
  ScriptedHttpServer server([&](QTcpSocket& socket) {
    const bool hugeAsked = server.requests().last().startsWith("GET /huge.png");
    socket.write(ScriptedHttpServer::reply("200 OK", hugeAsked ? huge : large, "Content-Type: image/png\r\n"));
    socket.disconnectFromHost();
  });
  BankLogoCache& cache = BankLogoCache::instance();
  cache.clear();
  const QString largeAddress = server.baseUrl() + QStringLiteral("large.png");
  const QString hugeAddress = server.baseUrl() + QStringLiteral("huge.png");
  const auto fetching = [&cache] { return !cache.findChildren<QNetworkReply*>().isEmpty(); };
  {
    HeldWorkers workers;
    EXPECT_TRUE(cache.logo(largeAddress).isNull());
    EXPECT_TRUE(cache.logo(hugeAddress).isNull());
    ASSERT_TRUE(fetching());
    ASSERT_TRUE(waitUntil([&] { return !fetching(); }, 30000));
    drainEvents();
    EXPECT_TRUE(cache.logo(largeAddress).isNull()) << "decoded while the workers were busy";
    EXPECT_FALSE(cache.hasFailed(largeAddress));
  }
  ASSERT_TRUE(waitUntil([&] { return !cache.logo(largeAddress).isNull() && cache.hasFailed(hugeAddress); }, 30000));
  EXPECT_EQ(cache.logo(largeAddress).size(), QSize(BankLogoCache::kKeptSide, BankLogoCache::kKeptSide / 2));
  EXPECT_TRUE(cache.logo(hugeAddress).isNull());
  EXPECT_EQ(cache.fetchCount(), 2);
  cache.clear();
}

}  // namespace
