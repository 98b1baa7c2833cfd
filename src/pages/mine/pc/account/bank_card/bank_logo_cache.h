#pragma once

#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

class QImage;
class QNetworkAccessManager;

// The bank logos of the card list: one fetch per address (http and https
// only, no redirects, a bounded size), kept in memory for the process. A
// failed address leaves its box empty and is fetched again only after
// kRetryMs on the clock seam.
//
// The server names the address, so a picture is judged by what its bytes
// state before it is decoded (LogoBytes): only the formats whose size comes
// first are read, and a PNG's compressed texts, which the reader would
// inflate, are dropped unread. Larger than kMaxSourceSide on a side, it is
// refused (a small file can state 5,700 x 5,700 pixels, 125 MB decoded); an
// icon's size is also what the PNG pictures it holds state, since they are
// decoded at their own size. Otherwise it is decoded on a worker and judged
// again by what it decoded to: larger than kMaxSourceSide, refused; larger
// than kKeptSide, what the logo's box needs on any screen, scaled down there,
// so that the interface thread only ever makes a pixmap of a small picture.
class BankLogoCache final : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kRetryMs = 5 * 60 * 1000;
  static constexpr qint64 kMaxBytes = 256 * 1024;
  static constexpr int kTimeoutMs = 10000;
  static constexpr int kMaxSourceSide = 1024;
  // The box at a device pixel ratio of up to 4.
  static constexpr int kKeptSide = 4 * BankCardMetrics::kLogoSize;

  // The picture in `bytes` as kept: at most kKeptSide on a side, aspect kept;
  // null when it is refused or cannot be read. Touches nothing else, so a
  // worker may run it.
  static QImage decode(const QByteArray& bytes);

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
  void settle(const QString& address, const QImage& image);

  QNetworkAccessManager* network_ = nullptr;
  QHash<QString, QPixmap> logos_;
  QSet<QString> loading_;
  QHash<QString, qint64> failedAt_;
  int fetches_ = 0;
};
