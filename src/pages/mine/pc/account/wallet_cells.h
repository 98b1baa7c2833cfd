#pragma once

#include <QList>
#include <QWidget>

class QLabel;
struct UnitAssetInfo;

// The wallet totals of the user card: six cells 250 wide, each "label：value",
// wrapping onto further lines 10 apart. Where a label and its figure need
// more, every cell takes the width of the widest, so that no figure runs
// into the next cell's label and the cells stay in columns.
class WalletCells final : public QWidget {
 public:
  static constexpr int kCells = 6;

  explicit WalletCells(QWidget* parent);

  // Answers how many texts changed.
  int refresh(const UnitAssetInfo& wallet);
  void restyle();

  QLabel* value(int cell) const { return values_.at(cell); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int perLine(int width) const;
  int cellWidth() const;
  // Widens the cells for their texts (never below 250) and places them again.
  void fitCells();
  void place();

  QList<QWidget*> cells_;
  QList<QLabel*> labels_;
  QList<QLabel*> values_;
};
