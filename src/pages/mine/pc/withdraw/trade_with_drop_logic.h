#pragma once

#include "pages/mine/pc/money/money_cents.h"
#include "pages/mine/pc/withdraw/trade_with_drop_state.h"
#include "router/qd_logic.h"
#include "services/bean/funds/req_with_drop.h"
#include "utils/eventbus/event_subscription.h"

#include <functional>
#include <memory>

// What the penalty confirmation shows and sends.
struct CashFxRequest {
  FxCashModel model;
  QString accountNo;
  MoneyCents amount;
  qint64 cardId = 0;
  int cashIndex = 1;
};

// Controller of the withdrawal: the stored trade account, the bound cards,
// the withdrawable amount of the chosen currency, the checks and the
// request. Owned by its dialog, so every opening starts empty.
class TradeWithDropLogic : public QDLogic {
  Q_OBJECT
 public:
  struct Services {
    // Reads the stored securities trade account.
    std::function<void(QObject* context, std::function<void(const DBUserTradeAccount&)>)> readTradeAccount;
    static Services real();
  };

  explicit TradeWithDropLogic(Services services = Services::real());
  ~TradeWithDropLogic() override;

  // Reads the account, asks for the cards and listens for the card choice.
  void onInit() override;

  TradeWithDropState* state() const { return state_.get(); }
  bool isSending() const { return sending_; }
  bool accountRead() const { return state_->account.has_value(); }
  // The shown withdrawable amount in cents: the limit of the amount.
  MoneyCents limit() const;

  static QString currencyOf(int index);

  // A currency choice: the previous figures go, the new ones are asked for.
  void getCashIndex(int index);
  // "全部": the shown withdrawable amount into the field.
  void withdrawAll();
  void moneyChanged(const QString& text);
  void chooseCard(const BankListModel& card);

  // "提交申请": nothing until the account has been read; then the checks in
  // order and either the request (no penalty) or `confirm` with what the
  // confirmation shows. `close` runs after a success.
  void tradeSubmitApply(std::function<void()> close, std::function<void(const CashFxRequest&)> confirm);

 Q_SIGNALS:
  // The card drop-down should close: a card was chosen.
  void cardChosen();

 private:
  void getQueryUserBank();
  void getWithDropMoney();
  void withdraw(const CashFxRequest& request, std::function<void()> close);

  std::unique_ptr<TradeWithDropState> state_;
  Services services_;
  bool sending_ = false;
  // Each query carries the choice it was made for; a reply for an older
  // choice is dropped.
  quint64 query_ = 0;
  EventSubscription streamWithDrop_;
};

// The body of a withdrawal of `request` (money in shortest form).
ReqWithDrop withDropRequestOf(const CashFxRequest& request);
