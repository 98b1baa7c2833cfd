#pragma once

#include "widgets/market/gear_row.h"

#include <QWidget>

// The five-level order book next to the stock chart: sell levels above the
// middle separator (level 5 on top), buy levels below (level 5 at the
// bottom). Keeps its ten rows; each quote sets their texts and colours in
// place (setBook) and asks for one repaint, without allocating once the
// texts have reached their usual length.
class QDStockGearMarket final : public QWidget {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 270;
  static constexpr qreal kVerticalPadding = 2.5;
  static constexpr int kHorizontalPadding = 12;
  static constexpr int kMiddleGap = 5;
  static constexpr int kSeparator = 1;
  static constexpr int kFontSize = 14;
  static constexpr int kLabelShares = 2;
  static constexpr int kPriceShares = 3;
  static constexpr int kQuantityShares = 2;

  explicit QDStockGearMarket(const GearBook& book = GearBook(), QWidget* parent = nullptr);

  // A new quote for the book.
  void setBook(const GearBook& book);

  const GearBook::Rows& rows() const { return rows_; }
  // Top edge of row `index` (0 = sell 5, 9 = buy 5) in the panel.
  qreal rowTop(int index) const;
  qreal rowHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GearBook::Rows rows_;
  QString labelLocale_;  // the language the labels are in
};
