#pragma once

#include "pages/trade/pc/trade_options/option_trade/option_contract_columns.h"

#include <QAbstractTableModel>

#include <functional>

class FrameCoalescer;

// A contract table over a controller's rows (the controller keeps them and
// applies live prices). A query's rows replace the model; a priced row is
// marked and the marks are sent once per frame as one `dataChanged` over the
// current-price cells of the rows between the first and the last marked.
class OptionContractModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  using Rows = std::function<const QList<OptionsPositionInfo>&()>;

  OptionContractModel(Rows rows, OptionContractColumns::Options options, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  const OptionContractColumns::Options& options() const { return options_; }
  const OptionsPositionInfo* contractAt(int row) const;

  // The rows were replaced.
  void reload();
  // `row`'s current price changed; sent at the next frame tick.
  void markPriced(int row);
  // Sends the marks now (the frame tick calls it).
  void flush();
  int dirtyCount() const { return dirtyFirst_ < 0 ? 0 : dirtyLast_ - dirtyFirst_ + 1; }

 private:
  Rows rows_;
  OptionContractColumns::Options options_;
  FrameCoalescer* frame_ = nullptr;
  int dirtyFirst_ = -1;
  int dirtyLast_ = -1;
};
