/*
 * Sets up the shared penalty confirmation for a withdrawal: wording, figures and the call that
 * sends it. The dialog's controller opens this way only when the penalty is not 0; without one it
 * sends the same body itself.
 */
#include "pages/mine/pc/withdraw/cash_fx_page.h"

#include "pages/common/outcome_send.h"
#include "services/api/golden_with_drop_api.h"
#include "utils/translation/texts.h"

namespace {

MoneyFxPage::Look cashFxLook() {
  MoneyFxPage::Look look;
  look.title = Texts::tr(QStringLiteral("提现罚息提示"));
  look.intro = Texts::tr(
      QStringLiteral("按照合约，您申请的金额提现后，会产生罚息。本次出金审核通过后，罚息从您的提现金额中扣除"));
  for (const char* key : {"当前可提金额", "申请可提金额", "罚息2", "实际提现金额", "剩余本金"})
    look.labels << Texts::tr(QString::fromUtf8(key));
  look.question = Texts::tr(QStringLiteral("确认后，将为您提现，并根据您的剩余本金变更融资合同。\n是否确认提交?"));
  look.width = CashFxPage::widthFor(Texts::isChineseLocale());
  return look;
}

}  // namespace

// The body is built here by withDropRequestOf, as in TradeWithDropLogic::withdraw, so both routes
// send the same fields. The send function owns that copy and does not depend on `request`
// afterwards.
CashFxPage::CashFxPage(QWidget* window, const CashFxRequest& request, std::function<void()> afterSuccess)
    : MoneyFxPage(
          window, cashFxLook(),
          values(request.model.currentCash, request.amount, request.model.interest,
                 TradeWithDropLogic::currencyOf(request.cashIndex)),
          [body = withDropRequestOf(request)](QObject* context, auto done) {
            const OutcomeSend outcome(context, RecordPlace::kWithdrawals, [done] { done(QString()); });
            outcome.send([context, body, done, outcome](OutcomeSend::Unanswered unknown) {
              GoldenWithDropApi::cash(
                  context, body, [done](const BaseResponse&) { done(std::nullopt); }, outcome.refused(),
                  std::move(unknown));
            });
          },
          std::move(afterSuccess)) {
  setObjectName(QStringLiteral("CashFxPage"));
}
