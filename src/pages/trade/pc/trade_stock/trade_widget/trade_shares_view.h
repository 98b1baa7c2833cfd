#pragma once

#include "widgets/market/gear_row.h"

#include <QStaticText>
#include <QWidget>

#include <array>
#include <functional>

class StockInfo;

// The five-level order book beside the order forms: ask 5 … ask 1, a
// divider, bid 1 … bid 5, a divider and the day's limit prices. It draws
// what the form hands it (setBook on each quote) and reports a tap on a
// present level through the price callback, with the price fixed to the
// decimals; a tap on an empty level does nothing. Texts are laid out when
// the book changes, not when it paints.
class TradeSharesView final : public QWidget {
 public:
  struct Book {
    QList<double> askQuantities, askPrices;  // level 1 first
    QList<double> bidQuantities, bidPrices;
    int decimals = 2;
    double preClose = 0;  // 0 before a security is chosen
    bool hasStock = false;
    double limitUp = 0;
    double limitDown = 0;

    // The quote fields of `stock` (none: an empty book).
    static Book of(const StockInfo* stock, int decimals);
  };

  static constexpr int kLimitRow = GearBook::kRows;  // row index of the limit row

  explicit TradeSharesView(std::function<void(const QString&)> onPrice, QWidget* parent = nullptr);

  void setBook(const Book& book);
  // Lays the texts out again in the current language and theme.
  void refresh();

  // The text of a limit price: fixed to the decimals, "--" for 0 or no number.
  static QString showPrice(double value, int decimals);
  // The colour of a level price against the previous close.
  QColor getColor(double price) const;

  // Row 0 is ask 5, row 4 ask 1, row 5 bid 1, row 9 bid 5.
  const GearBook::Rows& rows() const { return rows_; }
  const QString& limitUpText() const { return limitUp_; }
  const QString& limitDownText() const { return limitDown_; }
  QRect rowRect(int row) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Cell {
    QStaticText text;
    QPointF pos;
    QColor color;
    bool neutral = false;  // follows the theme's text colour
    bool limit = false;    // in the limit row's font
  };
  void layoutTexts();
  void place(Cell& cell, const QString& text, const QRectF& box, Qt::Alignment align, const QColor& color, bool neutral,
             bool limit = false);
  int rowAt(int y) const;

  std::function<void(const QString&)> onPrice_;
  Book book_;
  GearBook::Rows rows_;
  QString limitUp_;
  QString limitDown_;
  QString labelLocale_;
  std::vector<Cell> cells_;
  QFont limitFont_;
  // Each half of the limit row and, where its label is shown cut, the
  // label and price whole.
  struct LimitLabel {
    QRectF box;
    QString whole;
  };
  std::array<LimitLabel, 2> limitLabels_;
};
