#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "pages/mine/pc/account/bank_card/logo_pictures.h"
#include "support/event_loop_wait.h"
#include "support/fakes/console_capture.h"
#include "support/held_workers.h"
#include "utils/http/scripted_http_server.h"

#include <QImage>
#include <QImageReader>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace {

using LogoPictures::iconHolding;
using LogoPictures::plainPng;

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

// A picture is judged by the size it states before it is decoded and by what
// it decoded to after (an icon's PNG or a GIF's frame may be larger than the
// file states), and kept no larger than the logo's box needs.
TEST(BankLogoCacheTest, APictureIsRefusedOrKeptAtTheSizeOfALogo) {
  const QByteArray huge = plainPng(QSize(5700, 5700));
  ASSERT_LT(huge.size(), BankLogoCache::kMaxBytes) << "small enough to be fetched";
  const int kept = BankLogoCache::kKeptSide;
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
      {"a GIF whose 16 x 16 screen holds a 5,000 x 5,000 frame", gifOf(QSize(16, 16), {QSize(5000, 5000)}),
       QSize(16, 16)},
      {"a GIF without a screen size and a 5,000 x 5,000 frame", gifOf(QSize(0, 0), {QSize(5000, 5000)}), QSize()},
      {"a GIF of two frames, the second 3,000 x 3,000", gifOf(QSize(16, 16), {QSize(16, 16), QSize(3000, 3000)}),
       QSize(16, 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage image = BankLogoCache::decode(c.bytes);
    EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.size);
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
