#pragma once

#include "pages/trade/pc/trade_options/option_trade/option_contract_columns.h"

#include <QTableView>

class OptionContractDelegate;
class OptionContractModel;

// A contract table (options or receipts): fixed column widths (some wider
// outside zh_CN for their English titles), the header, the rows and the
// always visible strip under them scrolling together sideways, rows 32 high. The view follows its model; it keeps no
// rows.
class OptionContractTable final : public QTableView {
 public:
  static constexpr int kStripHeight = 12;
  static constexpr int kStripRadius = 10;
  static constexpr int kHeaderHeight =
      OptionContractColumns::kFontSize + 2 * OptionContractColumns::kHeaderPaddingV + 4;

  OptionContractTable(OptionContractModel* model, QWidget* parent = nullptr);

  OptionContractModel* contracts() const { return model_; }
  OptionContractDelegate* links() const { return delegate_; }
  // Restyles for the theme and language in front: the colours, the
  // columns' widths, and the header's titles drawn again in the language.
  void restyle();
  // The cell of (row, column) in viewport coordinates.
  QRect cellRect(int row, int column) const;

 private:
  OptionContractModel* model_;
  OptionContractDelegate* delegate_;
};
