/*
 * Supplies the deletion to the shared verification flow: the address is set on construction, and
 * post() sends the card id as decimal text with the code, reporting either outcome to finished().
 */
#include "pages/mine/pc/account/bank_card/email_code/email_vef_logic.h"

#include "services/api/bank_card_api.h"

EmailVefLogic::EmailVefLogic(qint64 cardId, const QString& email, QObject* parent)
    : CardEmailLogic(parent), cardId_(cardId) {
  setEmail(email);
}

void EmailVefLogic::post(const QString& code) {
  BankCardApi::deleteBankCard(this, ReqDeleteBankCard{QString::number(cardId_), code},
                              bound([this](const BaseResponse&) { finished(true, nullptr); }),
                              bound([this](const BaseResponse& failure) { finished(false, &failure); }));
}
