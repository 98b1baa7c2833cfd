#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "support/event_loop_wait.h"
#include "support/held_workers.h"
#include "utils/http/scripted_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace {

// A one-colour PNG of `size`: a few kilobytes however many pixels it states.
QByteArray plainPng(QSize size) {
  QImage image(size, QImage::Format_Mono);
  image.setColorTable({qRgb(0x20, 0x60, 0xc0), qRgb(0xff, 0xff, 0xff)});
  image.fill(0);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// A picture is judged by the size it states before it is decoded, and kept no
// larger than the logo's box needs.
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage image = BankLogoCache::decode(c.bytes);
    EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.size);
  }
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
