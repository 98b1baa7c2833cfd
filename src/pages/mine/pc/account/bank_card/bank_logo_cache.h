#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

class QNetworkAccessManager;

// The bank logos of the card list: one fetch per address (http and https
// only, no redirects, a bounded size), kept in memory for the process. A
// failed address leaves its box empty and is fetched again only after
// kRetryMs on the clock seam.
class BankLogoCache final : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kRetryMs = 5 * 60 * 1000;
  static constexpr qint64 kMaxBytes = 256 * 1024;
  static constexpr int kTimeoutMs = 10000;

  static BankLogoCache& instance();

  // The picture of `address`, or a null one while it loads or after it failed
  // (the first call starts the fetch).
  QPixmap logo(const QString& address);
  bool hasFailed(const QString& address) const { return failedAt_.contains(address); }
  int fetchCount() const { return fetches_; }
  // Holds `logo` for `address` without a fetch (pictures made by the
  // program itself: the gallery's).
  void put(const QString& address, const QPixmap& logo);
  // Forgets every picture and failure (tests).
  void clear();

 Q_SIGNALS:
  // A picture arrived (or failed): views repaint.
  void logoChanged(const QString& address);

 private:
  explicit BankLogoCache(QObject* parent = nullptr);
  void fetch(const QString& address);

  QNetworkAccessManager* network_ = nullptr;
  QHash<QString, QPixmap> logos_;
  QSet<QString> loading_;
  QHash<QString, qint64> failedAt_;
  int fetches_ = 0;
};
