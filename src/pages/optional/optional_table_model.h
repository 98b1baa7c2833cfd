#pragma once

#include "pages/market/quote_table_model.h"

#include <QPointer>

class OptionalLogic;

// The shown entries of the watchlist page as a quote table.
class OptionalTableModel final : public QuoteTableModel {
  Q_OBJECT
 public:
  OptionalTableModel(OptionalLogic* logic, TextChangeAnimation* flash, QObject* parent = nullptr);

  QString codeOf(int row) const override;
  // The shown list was replaced or re-sorted.
  void reload();
  // Rows of the shown list changed.
  void rowsChanged(const std::vector<int>& rows) { flushRows(rows); }

 protected:
  MarketRowCells compute(int row) const override;

 private:
  QPointer<OptionalLogic> logic_;
};
