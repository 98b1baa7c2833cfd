#pragma once

#include "pages/mine/pc/finance/contract_change_state.h"
#include "pages/mine/pc/finance/finance_record_openers.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <memory>

class BaseResponse;

// Controller of the ratio change: loads the ratios, takes the chosen one
// from its list (the lines of its first matching items) and submits it
// after the confirmation, once. Owned by its dialog, so every opening
// starts afresh.
class ContractChangeLogic : public QDLogic {
  Q_OBJECT
 public:
  ContractChangeLogic();
  ~ContractChangeLogic() override;

  ContractChangeState* state() const { return state_.get(); }
  bool isSending() const { return sending_; }

  // Subscribes to the list's choices and loads the configuration.
  void onInit() override;
  void onClose() override;

  void showPortChange();
  // A ratio chosen in the list.
  void choosePort(const QString& content);
  // "提交": a ratio must be chosen; then the confirmation is asked for.
  void getPortConfirm();
  // The confirmation's "确定": {"rate": the ratio's "Content"}.
  void submit(FinanceDone done);

 Q_SIGNALS:
  void changed();
  void portListRequested();
  void portListClosed();
  void confirmRequested();

 private:
  std::unique_ptr<ContractChangeState> state_;
  EventSubscription ports_;
  bool sending_ = false;
};
