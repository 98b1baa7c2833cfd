#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"

#include "utils/seams/clock.h"

#include <QCoreApplication>
#include <QImage>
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
    loading_.remove(address);
    QImage image;
    const bool ok = reply->error() == QNetworkReply::NoError &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                    image.loadFromData(reply->read(kMaxBytes));
    if (ok) {
      logos_.insert(address, QPixmap::fromImage(image));
      failedAt_.remove(address);
    } else {
      failedAt_.insert(address, Seams::clock().nowMs());
    }
    Q_EMIT logoChanged(address);
  });
}
