/*
 * Drives the records tab from loading to the dialogs. A load replaces the list in the shared state
 * and clears the selected status; a click then selects a row and, where the status needs it,
 * fetches the last trading date. The action bar is worked out afresh from that status, that date
 * and the clock. Presses check the bar or the status, pass the frozen check and then call an
 * opener or a request. Replies arrive later, so two counters, one for lists and one for dates,
 * drop those that a newer load or click has overtaken.
 */
#include "pages/mine/pc/finance/finance_record_logic.h"

#include "pages/common/outcome_book.h"
#include "pages/common/outcome_send.h"
#include "pages/mine/pc/finance/finance_trade_day.h"
#include "services/api/finance_api.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

namespace {

// The title stays an untranslated key; the page translates it when it sets the tooltip, so a
// language change is picked up.
BtnInfo financeRefreshButton() {
  BtnInfo info;
  info.title = QStringLiteral("刷新");
  info.image = QStringLiteral("assets/pc/images/list_icon_refresh.png");
  info.hoverImage = QStringLiteral("assets/pc/images/list_icon_refresh_hover.png");
  info.alignment = Qt::AlignCenter;
  return info;
}

}  // namespace

// Takes ownership of the state.
FinanceRecordLogic::FinanceRecordLogic(FinanceRecordState* state, FinanceRecordOpeners openers)
    : state_(state), openers_(std::move(openers)) {
  state_->refreshBtn = financeRefreshButton();
}

FinanceRecordLogic::~FinanceRecordLogic() = default;

void FinanceRecordLogic::onInit() {
  queryFinanceRecord(false);
  // An accepted termination fires this event too, so the list reloads after it without a direct
  // call.
  refreshes_ = EventBus::instance().on<RefreshFinanceRecord>(
      this, [this](const RefreshFinanceRecord&) { queryFinanceRecord(false); });
}

void FinanceRecordLogic::onClose() { refreshes_.cancel(); }

void FinanceRecordLogic::queryFinanceRecord(bool withLoading) { load(withLoading, false); }

void FinanceRecordLogic::reloadQuietly() { load(false, true); }

void FinanceRecordLogic::load(bool withLoading, bool quiet) {
  const quint64 seq = ++loadSeq_;
  const OutcomeRead read(RecordPlace::kFinancing);
  FinanceApi::getLFinanceList(this, {}, bound([this, seq, read](const QList<FinanceRecordModel>& records) {
                                // If load 2 starts before load 1 answers, loadSeq_ is 2 and the
                                // reply carrying 1 is dropped, whichever order they arrive in.
                                if (seq != loadSeq_) return;
                                read.succeeded();
                                state_->modelList = records;
                                for (const FinanceRecordModel& r : records) {
                                  // Only the first record in force is announced; with none in
                                  // force no event is fired.
                                  if (r.statusVal != FinanceRecordModel::kEffect) continue;
                                  EventBus::instance().fire(EventFinanceEffect(r.id));
                                  break;
                                }
                                // The selected record itself is kept here, so code acting on a
                                // selection must check the status or the bar as well as the
                                // record.
                                state_->selectedStatus.clear();
                                Q_EMIT rowsChanged();
                                Q_EMIT barChanged();
                              }),
                              withLoading, bound([this, seq, quiet, read](const BaseResponse& failure) {
                                // An overtaken or quiet load shows no toast, but its failure is
                                // still passed to the read outcome.
                                if (seq == loadSeq_ && !quiet) toastFailure(failure);
                                read.failed(this);
                              }));
}

void FinanceRecordLogic::onClickModel(int row) {
  if (row < 0 || row >= state_->modelList.size()) return;
  // A click marks one row at a time, so the search stops at the first marked row.
  for (FinanceRecordModel& r : state_->modelList) {
    if (!r.isSelected) continue;
    r.isSelected = false;
    break;
  }
  FinanceRecordModel& chosen = state_->modelList[row];
  chosen.isSelected = true;
  state_->selectedStatus = chosen.statusVal;
  // This is a copy, taken after the mark is set. Later changes to the list entry don't reach it,
  // which is why relabelRenewal() updates both.
  state_->selectedRecord = chosen;
  // The date of another row must not drive this one's buttons.
  state_->lastTradeDate.clear();
  // The counter must move before queryLastTradeDate() reads it. A date still on its way for the
  // former row then carries an older number and is ignored.
  ++dateSeq_;
  Q_EMIT rowsChanged();
  Q_EMIT barChanged();
  if (FinanceActionBar::needsTradeDate(chosen.statusVal)) queryLastTradeDate(chosen.id);
}

void FinanceRecordLogic::queryLastTradeDate(qint64 recordId) {
  const quint64 seq = dateSeq_;
  FinanceApi::getLastTradeDay(this, OrderedJsonMap{{QStringLiteral("id"), recordId}},
                              bound([this, seq](const QJsonValue& data) {
                                // A reply that is not a string leaves the date empty, as the click
                                // set it.
                                if (seq != dateSeq_ || !data.isString()) return;
                                state_->lastTradeDate = data.toString();
                                Q_EMIT barChanged();
                              }),
                              bound([this](const BaseResponse& failure) { toastFailure(failure); }));
}

bool FinanceRecordLogic::judgeTradeDateOneDay() const {
  return FinanceTradeDay::holds(state_->lastTradeDate, Seams::clock().nowMs());
}

FinanceActionBar FinanceRecordLogic::actionBar() const {
  return FinanceActionBar::of(state_->selectedStatus, judgeTradeDateOneDay());
}

bool FinanceRecordLogic::isSelected(qint64 recordId) const {
  return state_->selectedRecord && state_->selectedRecord->id == recordId;
}

void FinanceRecordLogic::whenNotFrozen(std::function<void()> action) {
  // Without a frozen check the action runs at once; otherwise it waits for the answer, and a
  // frozen user gets the tips instead.
  if (!openers_.isFrozen) return action();
  openers_.isFrozen(this, bound([action = std::move(action)](bool frozen) {
                      if (frozen) return QDUtils::showFreezeTips();
                      action();
                    }));
}

void FinanceRecordLogic::pressFirst() {
  if (!state_->selectedRecord || !actionBar().firstEnabled) return;
  // The record is copied because the selection may change before the frozen check answers; the
  // action stays with the contract that was pressed.
  const FinanceRecordModel record = *state_->selectedRecord;
  whenNotFrozen([this, record] {
    // One button serves two states: a contract in force asks for the termination figures, one
    // waiting for a signature opens the signing dialog.
    if (record.statusVal == FinanceRecordModel::kEffect) return queryStopLevelDetail();
    if (record.statusVal == FinanceRecordModel::kStopSign && openers_.signing) openers_.signing(record.id);
  });
}

void FinanceRecordLogic::pressRatioChange() {
  if (!state_->selectedRecord || !actionBar().ratioEnabled) return;
  const FinanceRecordModel record = *state_->selectedRecord;
  whenNotFrozen([this, record] {
    if (record.renewalType == FinanceRecordModel::kRenewalLocked)
      return Seams::toast().toast(QStringLiteral("当前融资不可合同变更，详询客服!"));
    if (openers_.ratioChange) openers_.ratioChange(record);
  });
}

void FinanceRecordLogic::pressExpireWay() {
  if (!state_->selectedRecord) return;
  const FinanceRecordModel record = *state_->selectedRecord;
  whenNotFrozen([this, record] {
    // The rule is asked again at the press: the day may have turned meanwhile.
    if (!isSelected(record.id) || !FinanceActionBar::needsTradeDate(state_->selectedStatus) || !judgeTradeDateOneDay())
      return;
    if (record.renewalType == FinanceRecordModel::kRenewalLocked)
      return Seams::toast().toast(QStringLiteral("当前融资不可更改到期方式，详询客服!"));
    if (!openers_.expireWay) return;
    // The id is kept with the callback because another row may be selected by the time the choice
    // is accepted.
    openers_.expireWay(record, bound([this, id = record.id](int way) { relabelRenewal(id, way); }));
  });
}

void FinanceRecordLogic::pressLetter() {
  if (!state_->selectedRecord || state_->selectedStatus != FinanceRecordModel::kStop) return;
  whenNotFrozen([this] { queryHisSignRecord(); });
}

void FinanceRecordLogic::relabelRenewal(qint64 recordId, int way) {
  // Way 1 reads as automatic renewal, any other value as ending at expiry.
  const QString text = Texts::tr(way == 1 ? QStringLiteral("自动续期") : QStringLiteral("到期终止"));
  for (FinanceRecordModel& r : state_->modelList)
    if (r.id == recordId) r.renewalTypeStr = text;
  // The selected copy changes only if it is the same contract. The bar does not depend on this
  // text, so rowsChanged alone is enough.
  if (isSelected(recordId)) state_->selectedRecord->renewalTypeStr = text;
  Q_EMIT rowsChanged();
}

void FinanceRecordLogic::queryStopLevelDetail() {
  // The figures are fetched first, since the application dialog shows them; its confirm then leads
  // to stopLevelRecord().
  FinanceApi::financeStopDialog(this, bound([this](const FinanceStopBookModel& figures) {
                                  if (!openers_.stopApply) return;
                                  openers_.stopApply(
                                      figures, bound([this](FinanceDone done) { stopLevelRecord(std::move(done)); }));
                                }),
                                bound([this](const BaseResponse& failure) { toastFailure(failure); }));
}

void FinanceRecordLogic::stopLevelRecord(FinanceDone done) {
  // This callback reports false to the dialog, which turns its confirm button on again.
  const OutcomeSend outcome(this, RecordPlace::kFinancing, [done] {
    if (done) done(false);
  });
  outcome.send([this, done, outcome](OutcomeSend::Unanswered unknown) {
    FinanceApi::submitStopFinanceContact(this, bound([done](const QJsonValue&) {
                                           Seams::toast().toast(Texts::tr(QStringLiteral("融资终止申请成功")));
                                           // The reload is requested before done(true) closes the
                                           // dialog. An empty done is allowed, and the toast and
                                           // the reload still happen.
                                           EventBus::instance().fire(RefreshFinanceRecord());
                                           if (done) done(true);
                                         }),
                                         outcome.refused(), std::move(unknown));
  });
}

void FinanceRecordLogic::queryHisSignRecord() {
  // Checked again because this runs after the frozen check and can also be called directly. The id
  // is that of the record selected now, not at the press.
  if (!state_->selectedRecord) return;
  FinanceApi::getFinanceStopAgreement(this, OrderedJsonMap{{QStringLiteral("applyId"), state_->selectedRecord->id}},
                                      bound([this](const FinanceStopBookModel& book) {
                                        if (openers_.letter) openers_.letter(book, true);
                                      }),
                                      bound([this](const BaseResponse& failure) { toastFailure(failure); }));
}

void FinanceRecordLogic::toastFailure(const BaseResponse& failure) { Seams::toast().toast(failure.msg); }
