/*
 * Holds the six texts of the corporate card dialog and turns them into a request. The constructor
 * copies them from the selected card in modify mode, edits overwrite one text by index, and
 * submitting checks them, closes and passes the request to the callback. The field table, the enum
 * and the list in the constructor share one order and must be changed together.
 */
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_logic.h"

#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

const std::array<MyCardOrganPopLogic::FieldSpec, MyCardOrganPopState::kFieldCount>& MyCardOrganPopLogic::fields() {
  static const std::array<FieldSpec, MyCardOrganPopState::kFieldCount> table{{
      {"银行账户名", "请输入银行账户名"},
      {"银行账号", "请输入银行账号"},
      {"银行名称", "请输入银行名称"},
      {"SWIFT代码", "请输入SWIFT代码"},
      {"汇款路径号码", "请输入汇款路径号码"},
      {"银行地址", "请输入银行地址"},
  }};
  return table;
}

MyCardOrganPopLogic::MyCardOrganPopLogic(const MyBankCardState& cards, OpenCode openCode, QObject* parent)
    : QDLogic(parent), openCode_(std::move(openCode)) {
  state_.isModify = cards.isModify;
  if (!cards.isModify || !cards.selectCard) return;
  const BankListModel& card = *cards.selectCard;
  state_.cardId = card.id;
  state_.texts = {card.bankAccount, card.cardNoEdit, card.bankName, card.swiftCode, card.pathCode, card.bankAddress};
}

void MyCardOrganPopLogic::changeText(int field, const QString& text) {
  if (field >= 0 && field < MyCardOrganPopState::kFieldCount) state_.texts[field] = text;
}

ReqOrganBankCard MyCardOrganPopLogic::request() const {
  ReqOrganBankCard r;
  if (state_.isModify && state_.cardId) r.id = QString::number(*state_.cardId);
  // Sent as typed; the account name goes out as "bankUser", the number as "bankAccount".
  r.bankUser = state_.texts[MyCardOrganPopState::kAccountName];
  r.bankAccount = state_.texts[MyCardOrganPopState::kAccountNo];
  r.bankName = state_.texts[MyCardOrganPopState::kBankName];
  r.swiftCode = state_.texts[MyCardOrganPopState::kSwiftCode];
  r.pathCode = state_.texts[MyCardOrganPopState::kRoute];
  r.bankAddress = state_.texts[MyCardOrganPopState::kAddress];
  return r;
}

void MyCardOrganPopLogic::submit() {
  for (int i = 0; i < MyCardOrganPopState::kFieldCount; ++i) {
    // Trimming serves the check alone: two spaces are refused, while a name with a leading space
    // passes and keeps it.
    if (state_.texts[i].trimmed().isEmpty()) {
      Seams::toast().toast(Texts::tr(QString::fromUtf8(fields()[i].hintKey)));
      return;
    }
  }
  // Request, flag and callback are copied out first, because the close asked for below ends with
  // the dialog deleting this object.
  const ReqOrganBankCard built = request();
  const bool isModify = state_.isModify;
  const OpenCode open = openCode_;
  beginClose();
  Q_EMIT closeRequested();
  if (open) open(built, isModify);
}
