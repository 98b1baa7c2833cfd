#pragma once

#include "pages/trade/pc/trade_options/option_detail/option_detail_services.h"
#include "pages/trade/pc/trade_options/option_history/option_history_state.h"
#include "router/qd_logic.h"

#include <QDate>

#include <memory>

class BaseResponse;

// Controller of a terminated-contracts list (status 5) of one product type:
// the query by trade-date range, contract number and underlying, the reset
// to the last six days, the range step (at most 30 whole days) and the
// detail request of a row. The list loads when it starts, on "查询" and on
// "重置"; nothing else reloads it.
class EndedContractsLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kDefaultSpanDays = 6;
  static constexpr int kPickerFallbackDays = 7;
  // The update group of a query's new rows (other updates redraw the filters).
  static constexpr const char* kRowsGroup = "rows";

  EndedContractsLogic(qint64 otype, OptionDetailServices services);
  ~EndedContractsLogic() override;

  OptionHistoryState* state() const { return state_.get(); }
  qint64 otype() const { return otype_; }

  void onInit() override;
  void onClose() override;

  void queryHistoryOptionList();
  void resetCondition();
  // The range the picker opens on: the stored one, else the last 7 days.
  std::pair<QDate, QDate> pickerRange() const;
  // A range chosen in the picker: more than 30 whole days is refused with a
  // toast and the dates stay; otherwise they are taken (no query yet).
  void chooseRange(const QDate& start, const QDate& end);
  // "yyyy-MM-dd - yyyy-MM-dd", or "请选择日期" translated without a range.
  QString rangeText() const;
  void optionDetail(qint64 id);

 Q_SIGNALS:
  // The detail of a row arrived: the page opens its dialog.
  void detailArrived(const OptionsPositionInfo& record, qint64 status);

 private:
  void setDefaultRange();
  void showFailure(const BaseResponse& failure);

  qint64 otype_;
  OptionDetailServices services_;
  std::unique_ptr<OptionHistoryState> state_;
};

// The option tab's "历史合约" (options, otype 0).
class OptionHistoryLogic final : public EndedContractsLogic {
  Q_OBJECT
 public:
  explicit OptionHistoryLogic(OptionDetailServices services = OptionDetailServices::real())
      : EndedContractsLogic(0, std::move(services)) {}
};

// The receipts' "历史" (receipts, otype 1).
class ReceiptHistoryLogic final : public EndedContractsLogic {
  Q_OBJECT
 public:
  explicit ReceiptHistoryLogic(OptionDetailServices services = OptionDetailServices::real())
      : EndedContractsLogic(1, std::move(services)) {}
};
