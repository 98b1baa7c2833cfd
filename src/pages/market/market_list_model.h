#pragma once

#include "pages/market/market_row_cells.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

class MarketLogic;
class TextChangeAnimation;

// The rows of the market list as a table of nineteen columns. Texts are laid
// out once per change of their row and kept only for rows near the view;
// `flush` (once per frame) takes the rows the controller changed, compares
// their new texts with the ones shown to start change flashes, and signals
// `dataChanged` for those rows only.
class MarketListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role { ToneRole = Qt::UserRole + 1 };

  MarketListModel(MarketLogic* logic, TextChangeAnimation* flash, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The texts of `row`, laid out on first use after a change.
  const MarketRowCells& cells(int row) const;
  // The inner code of `row`.
  QString codeOf(int row) const;

  // The rows were replaced.
  void reload();
  // Takes the changed rows and signals them; one signal for the whole table
  // when most rows changed.
  void flush();
  // Forgets the texts of rows outside [first, last] (they left the view).
  void retain(int first, int last);
  // Forgets every text without flashing (the language changed).
  void forgetTexts();

  int flushCount() const { return flushes_; }

 private:
  MarketRowCells compute(int row) const;

  QPointer<MarketLogic> logic_;
  TextChangeAnimation* flash_;
  mutable QHash<int, MarketRowCells> laid_;
  int rows_ = 0;
  int flushes_ = 0;
};
