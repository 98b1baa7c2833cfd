#pragma once

#include <QList>
#include <QWidget>

class QLabel;
struct MineColors;
class ShrinkToFitLabel;
struct MainState;
struct UnitAssetInfo;

// The overview's currency columns: HKD, CNH and, when the customer shows it,
// USD, each with nine figures of its unit. Texts change in place and only
// when they changed.
class MyTitleShowPage final : public QWidget {
 public:
  static constexpr int kCellsPerColumn = 9;

  MyTitleShowPage(bool showUsd, QWidget* parent);

  // Answers how many texts changed.
  int refresh(const MainState& state);
  void restyle();

  int columnCount() const { return columns_.size(); }
  // The value text of cell `cell` (row-major, 0-8) of column `column`.
  QString valueText(int column, int cell) const;
  QColor valueColor(int column, int cell) const;
  QLabel* cellLabel(int column, int cell) const;
  ShrinkToFitLabel* value(int column, int cell) const { return columns_.at(column).values.at(cell); }
  QLabel* columnTitle(int column) const;

 private:
  struct Column {
    QLabel* title = nullptr;
    QList<QLabel*> labels;
    QList<ShrinkToFitLabel*> values;  // each shrinks its font until its figure fits
  };
  QWidget* buildColumn(int currency);
  int refreshColumn(Column& column, const UnitAssetInfo& unit, const MineColors& colors);

  QList<Column> columns_;
};
