#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class StockInfo;

// The quote statistics of the stock detail: two columns of rows, each a
// label (secondary colour) and a right-aligned value; "--" without a
// security. Values show whole; the labels share the room they leave in
// proportion to their widest text, so each shows whole where both columns'
// fit, and is cut with "…" (whole on hover) beside a long value.
class QDStockHandicapView final : public QWidget {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kRowHeight = 22;
  static constexpr int kRows = 8;
  static constexpr int kPadding = 12;

  explicit QDStockHandicapView(QWidget* parent = nullptr);

  // `stock` null: no security.
  void setStock(const StockInfo* stock, int decimals);
  // The value label of a row, found by its label key (tests).
  QLabel* valueOf(const QString& labelKey) const;

 private:
  struct Row {
    QString key;
    QLabel* label;
    QLabel* value;
    QString shownLabel;  // the label's whole text in the language shown
  };
  void shareLabelRoom();

  QGridLayout* grid_;
  QList<Row> left_, right_;
};
