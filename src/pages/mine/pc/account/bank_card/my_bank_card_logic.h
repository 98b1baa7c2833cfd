#pragma once

#include "pages/mine/pc/account/bank_card/bank_card_sources.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QJsonValue>

#include <memory>

// Controller of the bank-card tab: loads the bound cards, keeps the
// selection and runs the four actions, each of which tests in order and
// stops at the first test that fails. A save or deletion anywhere fires
// EventBankCardResult, on which the list loads again. Stays registered while
// the main window lives.
class MyBankCardLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit MyBankCardLogic(MyBankCardState* state = new MyBankCardState(),
                           BankCardSources sources = BankCardSources::real(),
                           BankCardDialogs dialogs = BankCardDialogs::real());
  ~MyBankCardLogic() override;

  MyBankCardState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  // The stored user's kind, name and address, then whether the account is opened.
  void initUserInfo();
  // Posts {"type":"1"}; a non-empty list replaces the rows and selects the first.
  void initBankCardListData();
  // The rows of a successful reply; a malformed one changes nothing.
  void applyCardList(const QJsonValue& data);
  void clickBankIndex(int index);

  void addCard();
  void modifyCard();
  void checkCard();
  void deleteCard();
  // Whether the securities account is opened; else the toast "您还没有开户".
  bool isCheckOpen();

  // Which buttons work: by the user's kind and the number of cards.
  bool canAdd() const { return !state_->isReadOnly(); }
  bool canModify() const { return !state_->isReadOnly() && state_->cardCount() >= 1; }
  bool canCheck() const { return state_->cardCount() >= 1; }
  bool canDelete() const { return !state_->isReadOnly() && state_->cardCount() >= 2; }
  // The note on the last card shows only while exactly one is bound.
  bool showsSingleCardNote() const { return state_->cardCount() == 1; }

 private:
  // Runs `step` unless the stored user is frozen (then the frozen notice).
  void unlessFrozen(std::function<void()> step);
  bool hasCard();
  void markOtherBank();

  std::unique_ptr<MyBankCardState> state_;
  BankCardSources sources_;
  BankCardDialogs dialogs_;
  EventSubscription reloadOnResult_;
};
