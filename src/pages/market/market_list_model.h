#pragma once

#include "pages/market/quote_table_model.h"

#include <QPointer>

class MarketLogic;

// The rows of the market list: the chosen market's records of the universe.
// `flush` (once per frame) takes the rows the controller changed.
class MarketListModel final : public QuoteTableModel {
  Q_OBJECT
 public:
  MarketListModel(MarketLogic* logic, TextChangeAnimation* flash, QObject* parent = nullptr);

  QString codeOf(int row) const override;

  // The rows were replaced.
  void reload();
  // Takes the changed rows and signals them.
  void flush();

 protected:
  MarketRowCells compute(int row) const override;

 private:
  QPointer<MarketLogic> logic_;
};
