/*
 * Turns the filter state into a query for terminated contracts, keeps the rows of the last good
 * reply and tells the page what to redraw. Changing a filter and running a query are separate
 * steps, so a newly chosen range leaves the rows alone until the next query. Replies arrive in
 * bound callbacks that write the shared state first and signal afterwards. A failed list query
 * shows its message and leaves the earlier rows in place.
 */
#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"

#include "services/bean/common/base_response.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"

#include <QDebug>

EndedContractsLogic::EndedContractsLogic(qint64 otype, OptionDetailServices services)
    : otype_(otype), services_(std::move(services)), state_(std::make_unique<OptionHistoryState>()) {
  // The dates must be set before onInit, whose query sends both of them.
  setDefaultRange();
}

EndedContractsLogic::~EndedContractsLogic() = default;

void EndedContractsLogic::onInit() { queryHistoryOptionList(); }

void EndedContractsLogic::onClose() { beginClose(); }

void EndedContractsLogic::setDefaultRange() {
  const QDate today = DateRange::today();
  // With a span of 6, a list opened on 10 March covers 4 to 10 March, seven calendar days with
  // both ends counted.
  state_->startDate = today.addDays(-kDefaultSpanDays);
  state_->endDate = today;
}

void EndedContractsLogic::showFailure(const BaseResponse& failure) {
  qInfo().noquote() << "Terminated contracts failed:" << failure.code << failure.msg;
  Seams::toast().toast(failure.msg);
}

void EndedContractsLogic::queryHistoryOptionList() {
  if (!services_.getOptionTerminateList) return;
  const OrderedJsonMap params{{QStringLiteral("status"), 5},
                              {QStringLiteral("startDate"), DateRange::text(state_->startDate)},
                              {QStringLiteral("endDate"), DateRange::text(state_->endDate)},
                              {QStringLiteral("name"), state_->nameTextController.text()},
                              {QStringLiteral("codeOrName"), state_->bdController.text()},
                              {QStringLiteral("otype"), otype_}};
  services_.getOptionTerminateList(this, params, bound([this](const RespOptionsPositionList& reply) {
                                     state_->historyList = reply.data;
                                     // An empty reply has already replaced the rows, so the table
                                     // is cleared as well as the toast shown.
                                     if (reply.data.isEmpty())
                                       Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
                                     update(kRowsGroup);
                                   }),
                                   bound([this](const BaseResponse& failure) { showFailure(failure); }));
}

void EndedContractsLogic::resetCondition() {
  state_->nameTextController.setText(QString());
  state_->bdController.setText(QString());
  setDefaultRange();
  // Redraws the emptied fields and default dates at once, without waiting for the reply.
  update();
  queryHistoryOptionList();
}

std::pair<QDate, QDate> EndedContractsLogic::pickerRange() const {
  // Both dates must be valid; if either is not, the pair is replaced as a whole, on 10 March by 3
  // to 10 March.
  if (state_->startDate.isValid() && state_->endDate.isValid()) return {state_->startDate, state_->endDate};
  const QDate today = DateRange::today();
  return {today.addDays(-kPickerFallbackDays), today};
}

void EndedContractsLogic::chooseRange(const QDate& start, const QDate& end) {
  if (!DateRange::accepts(DateRange::SpanRule::kUpTo30Days, start, end)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("时间跨度不能超过30天")));
    return;
  }
  state_->startDate = start;
  state_->endDate = end;
  update();
}

QString EndedContractsLogic::rangeText() const {
  if (!state_->startDate.isValid()) return Texts::tr(QStringLiteral("请选择日期"));
  return DateRange::text(state_->startDate) + QStringLiteral(" - ") + DateRange::text(state_->endDate);
}

void EndedContractsLogic::optionDetail(qint64 id) {
  if (!services_.getOptionsDetail) return;
  // A refused request opens nothing and shows nothing.
  services_.getOptionsDetail(this, QString::number(id), bound([this](const OptionsPositionInfo& record) {
                               Q_EMIT detailArrived(record, record.statusOr2());
                             }));
}
