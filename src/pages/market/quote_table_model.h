#pragma once

#include "pages/market/market_row_cells.h"

#include <QAbstractTableModel>
#include <QHash>

#include <vector>

class TextChangeAnimation;

// A quote list as a table of the nineteen quote columns, for the market list
// and the watchlist. Texts are laid out once per change of their row and
// kept only for rows near the view; `flushRows` (once per frame) compares a
// changed row's new texts with the ones shown to start change flashes and
// signals `dataChanged` for those rows only (one whole-range signal when
// most rows changed). Subclasses say what a row shows.
class QuoteTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role { ToneRole = Qt::UserRole + 1 };

  QuoteTableModel(TextChangeAnimation* flash, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The texts of `row`, laid out on first use after a change.
  const MarketRowCells& cells(int row) const;
  // The inner code of `row` (keys the row's flashes).
  virtual QString codeOf(int row) const = 0;

  // Forgets the texts of rows outside [first, last] (they left the view).
  void retain(int first, int last);
  // Forgets every text without flashing (the language changed).
  void forgetTexts();
  int flushCount() const { return flushes_; }

 protected:
  virtual MarketRowCells compute(int row) const = 0;
  // The rows were replaced: `count` rows from now on.
  void resetRows(int count);
  // Rows `dirty` changed.
  void flushRows(const std::vector<int>& dirty);

 private:
  TextChangeAnimation* flash_;
  mutable QHash<int, MarketRowCells> laid_;
  int rows_ = 0;
  int flushes_ = 0;
};
