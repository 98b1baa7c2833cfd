/*
 * Feeds the bank-card tab with data and decides whether a pressed button leads to a dialog.
 * Replies from the user source, the card service and the frozen check arrive in callbacks wrapped
 * in bound(), which write into the shared state_ and call update() so the view can redraw. Adding,
 * modifying and deleting go through unlessFrozen() first and read the state when its answer comes.
 * onInit() starts the loads and the subscription, and onClose() ends the subscription.
 */
#include "pages/mine/pc/account/bank_card/my_bank_card_logic.h"

#include "services/api/bank_card_api.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_user.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

namespace {

void toastKey(const char* key) { Seams::toast().toast(Texts::tr(QString::fromUtf8(key))); }

}  // namespace

MyBankCardLogic::MyBankCardLogic(MyBankCardState* state, BankCardSources sources, BankCardDialogs dialogs)
    : state_(state), sources_(std::move(sources)), dialogs_(std::move(dialogs)) {}

MyBankCardLogic::~MyBankCardLogic() = default;

void MyBankCardLogic::onInit() {
  initUserInfo();
  initBankCardListData();
  // The event's content is ignored; it only tells that the cards must be fetched again.
  reloadOnResult_ = EventBus::instance().on<EventBankCardResult>(
      this, bound([this](const EventBankCardResult&) { initBankCardListData(); }));
}

void MyBankCardLogic::onClose() {
  beginClose();
  reloadOnResult_.cancel();
}

void MyBankCardLogic::initUserInfo() {
  if (!sources_.user) return;
  sources_.user(this, bound([this](const DBUser& user) {
                  // A missing kind counts as 0, which makes the user personal and leaves the cards
                  // editable.
                  state_->organUserType = user.organUserType.value_or(0);
                  state_->realName = user.realName.value_or(QString());
                  state_->mail = user.mail.value_or(QString());
                  update();
                  // The account flag is asked for only once the user is stored, and the update()
                  // above shows the user without waiting for it. Until the answer comes
                  // isStockEnable keeps its old value, at first false, so isCheckOpen() refuses.
                  if (!sources_.stockEnabled) return;
                  sources_.stockEnabled(this, bound([this](bool enabled) {
                                          state_->isStockEnable = enabled;
                                          update();
                                        }));
                }));
}

void MyBankCardLogic::initBankCardListData() {
  BankCardApi::getBankCardList(this, ReqBankList{QStringLiteral("1")},
                               bound([this](const QJsonValue& data) { applyCardList(data); }),
                               bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void MyBankCardLogic::applyCardList(const QJsonValue& data) {
  std::optional<QList<BankListModel>> cards = BankListModel::listFromJson(data);
  if (!cards) {
    toastKey("未知错误");
    return;
  }
  // An empty list keeps the rows shown before.
  if (cards->isEmpty()) return;
  // The reply is moved out here, so the selection below must be taken from state_->cardList and
  // not from cards. The selection goes back to the first row on each successful load: with row 2
  // selected, a reload selects row 0.
  state_->cardList = std::move(*cards);
  state_->selectIndex = 0;
  state_->selectCard = state_->cardList.first();
  update();
}

void MyBankCardLogic::clickBankIndex(int index) {
  // With three cards the indexes 0 to 2 pass; -1 and 3 leave the selection as it was.
  if (index < 0 || index >= state_->cardCount()) return;
  state_->selectIndex = index;
  state_->selectCard = state_->cardList.at(index);
  update();
}

bool MyBankCardLogic::isCheckOpen() {
  if (state_->isStockEnable) return true;
  // Shown as it stands in both languages.
  Seams::toast().toast(QStringLiteral("您还没有开户"));
  return false;
}

bool MyBankCardLogic::hasCard() {
  if (state_->selectCard) return true;
  toastKey("您还没有添加银行卡");
  return false;
}

void MyBankCardLogic::markOtherBank() { state_->isOtherBank = state_->selectCard && state_->selectCard->isOtherBank(); }

// Without a frozen source the step runs at once. Otherwise it is kept in the callback and runs
// when the answer arrives, so a step must read the state itself instead of relying on values from
// the time of the click.
void MyBankCardLogic::unlessFrozen(std::function<void()> step) {
  if (!sources_.frozen) {
    step();
    return;
  }
  sources_.frozen(this, bound([step = std::move(step)](bool frozen) {
                    if (frozen) {
                      QDUtils::showFreezeTips();
                      return;
                    }
                    step();
                  }));
}

void MyBankCardLogic::addCard() {
  unlessFrozen([this] {
    if (!isCheckOpen()) return;
    // Set before the form opens, because the dialogs read the flag from the state.
    state_->isModify = false;
    const auto& open = state_->isCorporate() ? dialogs_.corporateForm : dialogs_.personalForm;
    if (open) open();
  });
}

void MyBankCardLogic::modifyCard() {
  unlessFrozen([this] {
    if (!isCheckOpen()) return;
    state_->isModify = true;
    if (!hasCard()) return;
    markOtherBank();
    const auto& open = state_->isCorporate() ? dialogs_.corporateForm : dialogs_.personalForm;
    if (open) open();
  });
}

void MyBankCardLogic::checkCard() {
  // Viewing does not pass through unlessFrozen(), so a frozen user can still look at a card.
  if (!isCheckOpen() || !hasCard()) return;
  markOtherBank();
  if (state_->isCorporate()) {
    if (dialogs_.corporateView) dialogs_.corporateView(*state_->selectCard);
  } else if (dialogs_.personalView) {
    dialogs_.personalView();
  }
}

void MyBankCardLogic::deleteCard() {
  unlessFrozen([this] {
    if (!isCheckOpen() || !hasCard()) return;
    // The count is read after the frozen answer, so the last card is kept even if the list shrank
    // since the click.
    if (state_->cardCount() == 1) {
      toastKey("该银行卡不可删除");
      return;
    }
    if (dialogs_.deleteCode) dialogs_.deleteCode();
  });
}
