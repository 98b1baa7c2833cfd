#pragma once

#include "pages/mine/pc/finance/finance_apply_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <functional>
#include <memory>
#include <optional>

struct DBUserTradeAccount;

// Controller of the financing application panel: reads the stored
// securities account's application, shows that contract read-only or lets
// the user choose a period and a ratio from the configuration and apply,
// once at a time. Switches to read-only on the first contract in force the
// records name while the stored account names none.
class FinanceApplyLogic : public QDLogic {
  Q_OBJECT
 public:
  struct Services {
    // The stored securities account (type 3), answered while `context` lives.
    std::function<void(QObject* context, std::function<void(const DBUserTradeAccount&)>)> readTradeAccount;
    // Whether the stored user is frozen.
    std::function<void(QObject* context, std::function<void(bool frozen)>)> isFrozen;
    // The signed-in user's kind and securities account number.
    std::function<qint64()> organUserType;
    std::function<QString()> accountNo;

    static Services real();
  };

  explicit FinanceApplyLogic(FinanceApplyState* state = new FinanceApplyState(), Services services = Services::real());
  ~FinanceApplyLogic() override;

  FinanceApplyState* state() const { return state_.get(); }
  int popupWidth() const { return popupWidth_; }
  bool isSending() const { return busy_; }
  qint64 organUserType() const;
  QString accountNo() const;
  // The institution may not apply: the button is muted and inert.
  bool applyAllowed() const { return organUserType() != -1; }

  void onInit() override;
  void onClose() override;

  void queryFinanceRecord(qint64 id);
  void showPeriodList();
  void showRatioList();
  void choosePeriod(const QString& content, const QString& id);
  void chooseRatio(const QString& content, const QString& id);
  // "申请": frozen, period, ratio and account checks, then the request.
  void replyFinance();

 Q_SIGNALS:
  void changed();
  void periodListRequested();
  void ratioListRequested();
  void listClosed();

 private:
  void takeEffect(qint64 id);
  void loadConfiguration();
  void submit();

  std::unique_ptr<FinanceApplyState> state_;
  Services services_;
  int popupWidth_ = 200;
  bool readDone_ = false;
  std::optional<qint64> pendingEffect_;  // seen while the account was being read
  bool busy_ = false;
  EventSubscription effects_;
  EventSubscription periods_;
  EventSubscription ratios_;
};
