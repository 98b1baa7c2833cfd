#pragma once

#include "pages/mine/pc/deposit/trade_online_startgolden/trade_online_start_golden_state.h"
#include "router/qd_logic.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/event_subscription.h"

#include <functional>
#include <memory>
#include <optional>

struct ReqMineOnlineStartGolden;

// Controller of the online deposit: the rate and the channels, the choice
// of channel and protocol, the amount with its estimate, and the order,
// whose payment page opens in the system browser. The dialog closes with
// "充值成功" on the first asset change that shows the account's CNY cash
// risen since the payment page opened; any other asset change (a fill, a
// withdrawal's hold) leaves it open. Owned by its dialog, so every opening
// starts empty.
class TradeOnlineStartGoldenLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kMaxAmountLength = 20;

  TradeOnlineStartGoldenLogic();
  ~TradeOnlineStartGoldenLogic() override;

  // Asks for the rate and the channels and listens for the protocol choice
  // and the asset changes.
  void onInit() override;
  void onClose() override;

  TradeOnlineStartGoldenState* state() const { return state_.get(); }
  bool isSending() const { return sending_; }
  bool isUsdt() const { return state_->channelId == ChargeChannelInfo::kUsdtChannel; }
  // The estimate row: exactly two decimals and " CNY".
  QString estimateText() const;

  // Chooses the `index`-th offered channel (a row's tap); nothing when there is none.
  void selectChannel(qsizetype index);
  void moneyChanged(const QString& text);
  void chooseProtocol(const QString& protocol);

  // "提交": the checks in order, then the order.
  void tradeStartGolden();
  // The title bar's close and the payment's arrival: the controller stops
  // and the dialog is asked to close.
  void showStartGoldenCancel();

  ReqMineOnlineStartGolden request() const;

  // The amount field's filter: the input cut to 20 characters (separators
  // count), then digits only.
  static QDUtils::EditingValue amountFilter(const QDUtils::EditingValue& oldValue,
                                            const QDUtils::EditingValue& newValue);

 Q_SIGNALS:
  // The protocol drop-down should close: a protocol was chosen.
  void protocolChosen();
  void closeRequested();

 private:
  void queryUSDTRate();
  void queryChargeChannel();
  void recomputeEstimate();
  // Reads the account's cash in the deposit's currency, then `read` with it.
  void readDepositCash(std::function<void(double)> read);
  void onPaymentOpened();
  void onAssetChange();
  // Reads the cash again and confirms the payment when it rose.
  void checkPayment();

  std::unique_ptr<TradeOnlineStartGoldenState> state_;
  EventSubscription streamStartGolden_;
  EventSubscription streamAsset_;
  bool sending_ = false;
  // Set once this dialog's order was accepted and its payment page opened:
  // only then can an asset change be the payment's arrival.
  bool paymentOpened_ = false;
  // The cash read when the payment page first opened; the payment has
  // arrived once a later reading is higher.
  std::optional<double> cashAtPayment_;
  // An asset change came before that reading: checked once it arrives.
  bool checkAfterReading_ = false;
};
