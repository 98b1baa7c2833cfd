#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"

#include "utils/common/background_job.h"
#include "utils/seams/clock.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

BankLogoCache::BankLogoCache(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

BankLogoCache& BankLogoCache::instance() {
  static BankLogoCache* cache = new BankLogoCache(QCoreApplication::instance());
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

QImage BankLogoCache::decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  // Read from the header alone; a picture that does not state its size is not decoded.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxSourceSide || size.height() > kMaxSourceSide) return {};
  if (size.width() > kKeptSide || size.height() > kKeptSide)
    reader.setScaledSize(size.scaled(kKeptSide, kKeptSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  return reader.read();
}
