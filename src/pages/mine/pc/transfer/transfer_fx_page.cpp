/*
 * Fills the shared penalty confirmation with a transfer's wording and figures and hands it the
 * call that submits the transfer. The base class gets the look, the values, the send function and
 * the step after a success through its constructor.
 */
#include "pages/mine/pc/transfer/transfer_fx_page.h"

#include "pages/common/outcome_send.h"
#include "services/api/golden_with_drop_api.h"
#include "utils/translation/texts.h"

namespace {

MoneyFxPage::Look transferFxLook() {
  MoneyFxPage::Look look;
  look.title = Texts::tr(QStringLiteral("转账罚息提示"));
  look.intro = Texts::tr(
      QStringLiteral("按照合约，您申请的金额转账后，会产生罚息。本次转账审核通过后，罚息从您的提现金额中扣除"));
  for (const char* key : {"当前可转金额", "申请转账金额", "罚息2", "实际转账金额", "剩余本金"})
    look.labels << Texts::tr(QString::fromUtf8(key));
  look.question = Texts::tr(QStringLiteral("确认后，将为您转账。\n是否确认提交?"));
  // The English labels need the withdrawal confirmation's wider box.
  look.width = Texts::isChineseLocale() ? 360 : 420;
  look.buttonGap = 30;
  return look;
}

}  // namespace

// The send function keeps its own copy of the body, because it may run after the constructor has
// returned and `request` is only a reference.
TransferFxPage::TransferFxPage(QWidget* window, const TransferFxRequest& request, std::function<void()> afterSuccess)
    : MoneyFxPage(
          window, transferFxLook(),
          values(request.model.currentCash, request.amount, request.model.interest,
                 request.request.currency.value_or(QString())),
          [body = request.request](QObject* context, auto done) {
            // A success answers `done` with nullopt, OutcomeSend's callback with an empty string,
            // so the two endings stay distinct.
            const OutcomeSend outcome(context, RecordPlace::kTransfers, [done] { done(QString()); });
            outcome.send([context, body, done, outcome](OutcomeSend::Unanswered unknown) {
              GoldenWithDropApi::transferSubmit(
                  context, body, [done](const QJsonValue&) { done(std::nullopt); }, outcome.refused(),
                  std::move(unknown));
            });
          },
          std::move(afterSuccess)) {
  setObjectName(QStringLiteral("TransferFxPage"));
}
