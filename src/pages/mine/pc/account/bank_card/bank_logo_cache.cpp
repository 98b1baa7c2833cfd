#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"

#include "pages/mine/pc/account/bank_card/logo_bytes.h"
#include "utils/common/application_end.h"
#include "utils/common/background_job.h"
#include "utils/seams/clock.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

BankLogoCache::BankLogoCache(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

BankLogoCache& BankLogoCache::instance() {
  // Its network manager's thread stops while the application object still
  // delivers events (as a child of it, the cache went only after that).
  static QPointer<BankLogoCache> cache;
  if (!cache) {
    cache = new BankLogoCache();
    ApplicationEnd::deleteWithTheApplication(cache);
  }
  return *cache;
}

QPixmap BankLogoCache::logo(const QString& address) {
  const auto known = logos_.constFind(address);
  if (known != logos_.constEnd()) return *known;
  if (address.isEmpty() || loading_.contains(address)) return {};
  const auto failed = failedAt_.constFind(address);
  if (failed != failedAt_.constEnd() && Seams::clock().nowMs() - *failed < kRetryMs) return {};
  fetch(address);
  return {};
}

void BankLogoCache::put(const QString& address, const QPixmap& logo) {
  logos_.insert(address, logo);
  failedAt_.remove(address);
  Q_EMIT logoChanged(address);
}

void BankLogoCache::clear() {
  logos_.clear();
  failedAt_.clear();
  fetches_ = 0;
}

void BankLogoCache::fetch(const QString& address) {
  const QUrl url(address);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    failedAt_.insert(address, Seams::clock().nowMs());
    return;
  }
  ++fetches_;
  loading_.insert(address);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(kTimeoutMs);
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
      settle(address, QImage());
      return;
    }
    // An exception to the rule that only the database worker and file
    // appends leave the event loop: even a picture within the limits can
    // take a frame or more to decode. The worker touches only its copy of the
    // bytes; the picture comes back with a queued call bound to the cache,
    // dropped once the cache is gone.
    BackgroundJob::run(
        this, [bytes = reply->read(kMaxBytes)] { return decode(bytes); },
        [this, address](QImage&& image) { settle(address, image); });
  });
}

void BankLogoCache::settle(const QString& address, const QImage& image) {
  loading_.remove(address);
  if (image.isNull()) {
    failedAt_.insert(address, Seams::clock().nowMs());
  } else {
    logos_.insert(address, QPixmap::fromImage(image));
    failedAt_.remove(address);
  }
  Q_EMIT logoChanged(address);
}

namespace {

bool logoWithinSide(QSize size, int side) { return size.width() <= side && size.height() <= side; }

}  // namespace

QImage BankLogoCache::decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (!LogoBytes::isLogoFormat(format)) return {};
  const LogoBytes::IconPngs iconPngs = LogoBytes::iconPngs(bytes);
  if (iconPngs.refused) return {};
  if (format == "png") {
    buffer.close();
    buffer.setData(LogoBytes::withoutCompressedText(bytes));
    if (buffer.data().isEmpty() || !buffer.open(QIODevice::ReadOnly)) return {};
  }
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  // Read from the header alone; a picture that does not state its size is not decoded.
  const QSize size = reader.size().expandedTo(iconPngs.largest);
  if (!size.isValid() || !logoWithinSide(size, kMaxSourceSide)) return {};
  if (!logoWithinSide(size, kKeptSide))
    reader.setScaledSize(size.scaled(kKeptSide, kKeptSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  QImage image = reader.read();
  // Judged by what it decoded to as well, whatever the file stated: a
  // picture larger than stated is refused or made small here, on the worker,
  // so that only a small one is kept and made a pixmap.
  if (image.isNull() || !logoWithinSide(image.size(), kMaxSourceSide)) return {};
  if (!logoWithinSide(image.size(), kKeptSide))
    image = image.scaled(kKeptSide, kKeptSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}
