#pragma once

#include "pages/mine/pc/transfer/my_transfer_state.h"
#include "router/qd_logic.h"
#include "services/bean/funds/req_account_transfer.h"
#include "utils/eventbus/event_subscription.h"

#include <functional>
#include <memory>

// What the transfer's penalty confirmation shows and sends.
struct TransferFxRequest {
  FxCashModel model;
  ReqAccountTransfer request;
  MoneyCents amount;
};

// Controller of the transfer between institution accounts: the account
// list, the transferable amount of the chosen source and currency, the
// checks and the request. Owned by its dialog, so every opening starts empty.
class MyTransferLogic : public QDLogic {
  Q_OBJECT
 public:
  struct Services {
    // Whether the securities account is logged in.
    std::function<void(QObject* context, std::function<void(bool)>)> isStockLogin;
    // The stored user's id.
    std::function<void(QObject* context, std::function<void(qint64)>)> userId;
    // The securities account number the main window holds.
    std::function<QString()> accountNo;
    static Services real();
  };

  explicit MyTransferLogic(Services services = Services::real());
  ~MyTransferLogic() override;

  // Listens for the account choice and asks for the list.
  void onInit() override;

  MyTransferState* state() const { return state_.get(); }
  bool isSending() const { return sending_; }

  static QString currencyOf(int index);

  // A chooser opens its pop-up: which one.
  void transferClick(bool source);
  void chooseAccount(const AccountTransfer& account);
  void getTransferIndex(int index);
  void changeMoneyValue(const QString& text);
  void changeRemarkValue(const QString& text);
  // "提交": the checks in order, then the request (no penalty) or `confirm`.
  // `close` runs after a success.
  void subMit(std::function<void()> close, std::function<void(const TransferFxRequest&)> confirm);

 Q_SIGNALS:
  // The pop-up should close: an account was chosen.
  void accountChosen();

 private:
  void getListData();
  void getWithDropMoney(const QString& accountId);

  std::unique_ptr<MyTransferState> state_;
  Services services_;
  bool sending_ = false;
  quint64 query_ = 0;
  EventSubscription subscriptionPop_;
};
