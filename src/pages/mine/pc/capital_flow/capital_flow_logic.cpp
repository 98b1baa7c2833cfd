/*
 * Runs the funds flow list: a date range, a record type picked from a drop-down, and the rows of
 * the last successful query. Loud queries come from queryFlow and toast failures and empty
 * results; quiet ones come from showRecordsQuietly and do neither. Both go through query, which
 * picks the endpoint by type and reports the result to an OutcomeRead. Picking a type or a range
 * changes the state without querying; the rows follow at the next queryFlow.
 */
#include "pages/mine/pc/capital_flow/capital_flow_logic.h"

#include "pages/common/outcome_book.h"
#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "services/api/wallet_api.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"

namespace {

// Answers 0 while no main controller is registered.
qint64 mainOrganUserType() {
  const MainLogic* main = ControllerRegistry::find<MainLogic>();
  return main ? main->state()->organUserType : 0;
}

}  // namespace

CapitalFlowLogic::CapitalFlowLogic(CapitalFlowState* state, std::function<qint64()> organUserType)
    : state_(state), organUserType_(organUserType ? std::move(organUserType) : mainOrganUserType) {
  setDefaultRange();
}

CapitalFlowLogic::~CapitalFlowLogic() = default;

void CapitalFlowLogic::setDefaultRange() {
  const QDate today = DateRange::today();
  state_->startDate = today.addDays(-kDefaultDays);
  state_->endDate = today;
}

void CapitalFlowLogic::onInit() {
  // Built after a request of unknown outcome was told: its records first.
  if (const OutcomeBook* book = OutcomeBook::ofSession()) {
    for (RecordPlace place :
         {RecordPlace::kDeposits, RecordPlace::kWithdrawals, RecordPlace::kTransfers, RecordPlace::kExchanges}) {
      // The first place still awaiting a read wins, in the order listed; the type is set before
      // queryFlow so that the first query already asks for it.
      if (!book->awaitsRead(place)) continue;
      state_->chosenType = *UnknownOutcome::flowKindOf(place);
      break;
    }
  }
  queryFlow();
  // The subscription is kept in choices_ so that onClose can end it.
  choices_ = EventBus::instance().on<ProfitLossRecord>(
      this, [this](const ProfitLossRecord& record) { chooseType(record.index); });
}

void CapitalFlowLogic::onClose() { choices_.cancel(); }

void CapitalFlowLogic::showFlowRecord() {
  // Resolved at each opening: the user's kind may have been read since.
  state_->typeList = FlowRecordTypes::list(FlowRecordTypes::institutionListed(organUserType_()));
  state_->dropDown = true;
  Q_EMIT headChanged();
  Q_EMIT typeListOpened();
}

void CapitalFlowLogic::dismissFlowRecord() {
  // Already closed: no signal, so repeated calls cause no needless repaint.
  if (!state_->dropDown) return;
  state_->dropDown = false;
  Q_EMIT headChanged();
}

void CapitalFlowLogic::chooseType(int index) {
  // Choices arrive over the event bus, so one that comes while the list is closed is dropped. The
  // index counts within typeList as resolved at the last opening.
  if (!state_->dropDown || index < 0 || index >= state_->typeList.size()) return;
  state_->chosenType = state_->typeList.at(index);
  state_->chosenIndex = index;
  state_->dropDown = false;
  Q_EMIT typeListClosed();
  Q_EMIT headChanged();
}

void CapitalFlowLogic::queryFlow() { query(state_->chosenType, false); }

void CapitalFlowLogic::showRecordsQuietly(FlowKind kind) {
  const QDate today = DateRange::today();
  // A range that ended yesterday would leave out today's records, so the default range replaces
  // it; a range that includes today is kept.
  if (state_->startDate > today || state_->endDate < today) {
    setDefaultRange();
    Q_EMIT headChanged();
  }
  query(kind, true);
}

void CapitalFlowLogic::query(FlowKind kind, bool quiet) {
  const FlowRecordType& type = FlowRecordTypes::of(kind);
  const QString start = DateRange::text(state_->startDate);
  const QString end = DateRange::text(state_->endDate);
  // Made before the request is sent and copied into both callbacks, so that whichever runs can
  // report how this read ended.
  const OutcomeRead read(UnknownOutcome::placeOf(kind));
  auto ok = bound([this, kind, quiet, read](const RespFundTransferDetails& reply) {
    applyRows(kind, reply, quiet);
    // Reported after applyRows, when the rows are already in the state.
    read.succeeded();
  });
  auto fail = bound([this, quiet, read](const BaseResponse& failure) {
    // A quiet failure shows no toast, yet the read is still reported as failed.
    if (!quiet) showFailure(failure);
    read.failed(this);
  });
  const ReqFundsFlow request{start, end, type.typeCode};
  switch (type.query) {
    case FlowQuery::kCashFlow: return WalletApi::getRechargeFlowList(this, request, ok, fail);
    case FlowQuery::kFee: return WalletApi::getFeeFlowList(this, request, ok, fail);
    case FlowQuery::kProfitLoss: return WalletApi::getPnlFlowList(this, request, ok, fail);
    case FlowQuery::kTransfer: return WalletApi::getTransferFlowList(this, request, ok, fail);
    // Dividends are asked for by dates alone, without a type code.
    case FlowQuery::kDividend: return WalletApi::getDividendFlowList(this, ReqFundDividendFlow{start, end}, ok, fail);
  }
}

bool CapitalFlowLogic::updateTime(const QDate& start, const QDate& end) {
  // A refused range changes nothing. An accepted one is announced but not queried here, unlike in
  // the statements dialog.
  if (!DateRange::accepts(DateRange::SpanRule::kUpTo30Days, start, end)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("时间跨度不能超过30天")));
    return false;
  }
  state_->startDate = start;
  state_->endDate = end;
  Q_EMIT headChanged();
  return true;
}

QString CapitalFlowLogic::dateText() const {
  return DateRange::text(state_->startDate) + u'-' + DateRange::text(state_->endDate);
}

void CapitalFlowLogic::applyRows(FlowKind queried, const RespFundTransferDetails& reply, bool quiet) {
  state_->modelList = reply.data;
  // Recorded apart from chosenType, which may move on to another type while these rows are still
  // shown.
  state_->listedType = queried;
  if (reply.data.isEmpty() && !quiet) Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
  Q_EMIT rowsChanged();
  // A quiet read shows what the customer was told to look at: the type box names it.
  if (quiet && state_->chosenType != queried) {
    // Set after the reply, so a quiet read that fails leaves the type box alone.
    state_->chosenType = queried;
    Q_EMIT headChanged();
  }
}

void CapitalFlowLogic::showFailure(const BaseResponse& failure) { Seams::toast().toast(failure.msg); }
