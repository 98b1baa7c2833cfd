/*
 * Holds the date range and the statement list of one dialog in a state object that the view reads.
 * A range taken by updateTime is stored, announced and queried at once; the reply replaces the
 * list, and listChanged tells the view to read it again. A failed query or mailing ends in a toast
 * of the reply's message and leaves the list as it was.
 */
#include "pages/mine/pc/account/statement/mine_statement_logic.h"

#include "services/api/wallet_api.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"

namespace {

void toastStatementFailure(const BaseResponse& failure) { Seams::toast().toast(failure.msg); }

}  // namespace

MineStatementLogic::MineStatementLogic(MineStatementState* state, QObject* parent) : QDLogic(parent), state_(state) {
  const QDate today = DateRange::today();
  state_->startDate = today.addDays(-kDefaultDays);
  state_->endDate = today;
}

MineStatementLogic::~MineStatementLogic() = default;

void MineStatementLogic::getStatementList() {
  const ReqStatement request{DateRange::text(state_->startDate), DateRange::text(state_->endDate)};
  WalletApi::getStatementList(this, request, bound([this](const RespStatement& reply) {
                                state_->modelList = reply.data;
                                Q_EMIT listChanged();
                              }),
                              bound(toastStatementFailure));
}

bool MineStatementLogic::updateTime(const QDate& start, const QDate& end) {
  // Checked before anything is written, so a refused range leaves the stored dates and the list as
  // they were.
  if (!DateRange::accepts(DateRange::SpanRule::kBelow30Days, start, end)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("时间跨度不能超过30天")));
    return false;
  }
  state_->startDate = start;
  state_->endDate = end;
  Q_EMIT rangeChanged();
  getStatementList();
  return true;
}

void MineStatementLogic::sendModel(int index) {
  // Rows are positions in the current list; with an empty list no index passes.
  if (index < 0 || index >= state_->modelList.size()) return;
  WalletApi::sendBill(this, ReqSendBill{state_->modelList.at(index).date}, bound([](const BaseResponse&) {
                        Seams::toast().toast(Texts::tr(QStringLiteral("结单已发送至您的邮箱")));
                      }),
                      bound(toastStatementFailure));
}

QString MineStatementLogic::dateText() const {
  return DateRange::text(state_->startDate) + QStringLiteral(" - ") + DateRange::text(state_->endDate);
}
