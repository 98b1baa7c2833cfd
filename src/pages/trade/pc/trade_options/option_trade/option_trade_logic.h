#pragma once

#include "pages/trade/pc/trade_options/option_services.h"
#include "pages/trade/pc/trade_options/option_trade/contract_price_index.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <memory>

class YsHqInfo;

// Controller of a contract list of one product type (`otype` 0 options, 1
// receipts): the filters (a status choice only changes the chooser; "查询"
// and "重置" query), the contract query, live prices from the quotes other
// screens subscribed, "详情" (the fresh record for the detail dialog) and
// "行权" behind the frozen check. Lives with the trade page.
class ContractListLogic : public QDLogic {
  Q_OBJECT
 public:
  ContractListLogic(qint64 otype, OptionServices services);
  ~ContractListLogic() override;

  qint64 otype() const { return otype_; }

  OptionTradeState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  void getOptionList();
  void updateOptionPrice(const YsHqInfo& quote);
  // The live-price rule for one routing key: every row of `innerCode` takes
  // `price`; answers whether any did.
  bool applyPrice(const QString& innerCode, double price);
  void resetCondition();
  void selectStatusType(int index);
  void exciseOrder(const OptionsPositionInfo& contract);
  void optionDetail(qint64 id);

  // The query body of the filters as they stand.
  OrderedJsonMap queryBody() const;

 Q_SIGNALS:
  // A query replaced the rows.
  void rowsReplaced();
  // A quote changed one row's current price.
  void rowPriced(int row);
  // The exercise dialog is to open for `contract` (the frozen check passed).
  void exerciseRequested(const OptionsPositionInfo& contract);
  // The detail dialog is to open for the fresh `record` at `status`.
  void detailReady(const OptionsPositionInfo& record, qint64 status);

 private:
  qint64 otype_;
  OptionServices services_;
  std::unique_ptr<OptionTradeState> state_;
  ContractPriceIndex index_;
  EventSubscription streamMarket_;
};

// The option tab's "持仓合约" (options).
class OptionTradeLogic final : public ContractListLogic {
  Q_OBJECT
 public:
  explicit OptionTradeLogic(OptionServices services = OptionServices::real())
      : ContractListLogic(0, std::move(services)) {}
};

// The receipts' "持仓" (receipts).
class ReceiptTradeLogic final : public ContractListLogic {
  Q_OBJECT
 public:
  explicit ReceiptTradeLogic(OptionServices services = OptionServices::real())
      : ContractListLogic(1, std::move(services)) {}
};
