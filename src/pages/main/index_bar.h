#pragma once

#include "common/fixed_colors.h"
#include "pages/splash/splash_state.h"

#include <QColor>
#include <QList>
#include <QWidget>

// The bottom bar's live index strip: for each index its name, last price,
// change and change in percent, the numbers red on a rise and green
// otherwise. A tap on an entry reports it. Texts are laid out once per
// refresh, not per paint.
class IndexBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFirstGap = 20;
  static constexpr int kGap = 50;
  static constexpr int kNameGap = 10;
  static constexpr int kNumberGap = 6;
  static constexpr int kFontPx = 14;
  static inline const QColor kRise = QColor::fromRgba(FixedColors::kRise);
  static inline const QColor kFall = QColor::fromRgba(FixedColors::kFall);

  // The texts of one entry: price, change and percent.
  struct Texts {
    QString lastPrice;
    QString riseNum;
    QString risePercent;
    QColor color;
  };
  static Texts textsOf(const StockInfo& stock);

  explicit IndexBar(QWidget* parent = nullptr);

  // Takes the entries and lays them out again.
  void setEntries(const QList<StockRef>& entries);
  void refresh();
  const QList<StockRef>& entries() const { return entries_; }
  int paintCount() const { return paints_; }
  // Horizontal span of each entry as laid out.
  QList<QPair<int, int>> spans() const;
  // What each entry shows as laid out: "name price change percent".
  QStringList shownTexts() const;

 Q_SIGNALS:
  void entryTapped(const StockRef& stock);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Laid {
    StockRef stock;
    QString name;
    Texts texts;
    int x = 0, nameW = 0, priceW = 0, changeW = 0, percentW = 0;
    int right() const { return x + nameW + kNameGap + priceW + kNumberGap + changeW + kNumberGap + percentW; }
  };
  void layoutTexts();

  QList<StockRef> entries_;
  QList<Laid> laid_;
  int paints_ = 0;
};
