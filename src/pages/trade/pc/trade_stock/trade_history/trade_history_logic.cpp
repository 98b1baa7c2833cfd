/*
 * Keeps the state of the history frame and passes requests on to the list in front. Changes are
 * written to the state first and then announced by signals, on which the page reads the state
 * back. Search text and dates are only stored as they change; query and exportList read them when
 * called and give them to the controller registered for listIndex. onInit must run before the
 * dates hold a value.
 */
#include "pages/trade/pc/trade_stock/trade_history/trade_history_logic.h"

#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "router/controller_registry.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"

namespace {
// The list tab of the history: after the positions, the open orders and,
// with algorithmic trading on, the algorithmic orders.
constexpr int kHistoryPage = 2;
constexpr int kHistoryPageWithAlgorithms = 3;
constexpr int kPickerDefaultDays = 7;
}  // namespace

TradeHistoryLogic::TradeHistoryLogic(TradeHistoryServices services)
    : state_(std::make_unique<TradeHistoryState>()), services_(std::move(services)) {}

TradeHistoryLogic::~TradeHistoryLogic() = default;

void TradeHistoryLogic::onInit() {
  state_->startDate = state_->endDate = DateRange::text(DateRange::today());
  // Where the history tab sits depends on the algorithm switch, whose answer comes through a
  // callback, so the page number is copied into it. With the switch on, page 3 requests the focus
  // and page 2 does not; with it off, it is the other way round.
  streamPageView_ =
      TradeChanges::onListPage(this, bound([this](int page, qint64) {
                                 // Without this service the tab's position cannot be told, so no
                                 // focus is requested.
                                 if (!services_.algorithmOn) return;
                                 services_.algorithmOn(this, bound([this, page](bool on) {
                                                         if (page == (on ? kHistoryPageWithAlgorithms : kHistoryPage))
                                                           Q_EMIT focusRequested();
                                                       }));
                               }));
  Q_EMIT headChanged();
}

void TradeHistoryLogic::onClose() {
  beginClose();
  streamPageView_.cancel();
}

void TradeHistoryLogic::changeHistoryListType(int type) {
  // A type outside the three lists changes nothing and sends no signal.
  if (type < TradeHistoryState::kDeals || type > TradeHistoryState::kRecords) return;
  state_->historyListType = type;
  // Switching drops a picked range, even when the same type is set again; the search text stays.
  state_->startDate = state_->endDate = DateRange::text(DateRange::today());
  state_->listIndex = type;
  // Height 0 makes the page hide the notice line for this list.
  state_->noticeHeight = type == TradeHistoryState::kRecords ? 0 : TradeHistoryState::kNotice;
  // Both signals come after the last state change, because refreshHead reads the type, dates and
  // height from the state.
  Q_EMIT pageChanged(type);
  Q_EMIT headChanged();
}

// Both refusals leave the stored range as it was and send no signal; only the span limit shows a
// toast, an invalid date is refused silently.
bool TradeHistoryLogic::updateTime(const QDate& start, const QDate& end) {
  if (!start.isValid() || !end.isValid()) return false;
  if (DateRange::wholeDays(start, end) > DateRange::kMaxSpanDays) {
    Seams::toast().toast(Texts::tr(QStringLiteral("时间跨度不能超过30天")));
    return false;
  }
  state_->startDate = DateRange::text(start);
  state_->endDate = DateRange::text(end);
  Q_EMIT headChanged();
  return true;
}

void TradeHistoryLogic::setSearchText(const QString& text) { state_->searchText = text; }

// Null for an index outside the three lists or a list whose controller is not registered; query
// and exportList then send nothing on.
HistoryListLogic* TradeHistoryLogic::list(int index) {
  switch (index) {
    case OrderDealHistoryLogic::kIndex: return ControllerRegistry::find<OrderDealHistoryLogic>();
    case OrderHzRecordLogic::kIndex: return ControllerRegistry::find<OrderHzRecordLogic>();
    case OrderRecordHistoryLogic::kIndex: return ControllerRegistry::find<OrderRecordHistoryLogic>();
    default: return nullptr;
  }
}

void TradeHistoryLogic::query() {
  // Asked for before the lookup, so the search field gives up the focus even when there is no list
  // to query.
  Q_EMIT focusRequested();
  // The text goes as typed: the server decides what a space means.
  if (HistoryListLogic* shown = list(state_->listIndex))
    shown->query(state_->searchText, state_->startDate, state_->endDate);
}

void TradeHistoryLogic::exportList() {
  if (HistoryListLogic* shown = list(state_->listIndex))
    shown->exportList(state_->searchText, state_->startDate, state_->endDate);
}

// A readable start without a readable end gives that single day. Without a readable start the end
// is ignored, and on 15 May the range is 8 May to 15 May.
std::pair<QDate, QDate> TradeHistoryLogic::pickerRange() const {
  const QDate start = DateRange::parse(state_->startDate);
  if (start.isValid()) {
    const QDate end = DateRange::parse(state_->endDate);
    return {start, end.isValid() ? end : start};
  }
  const QDate today = DateRange::today();
  return {today.addDays(-kPickerDefaultDays), today};
}

QString TradeHistoryLogic::dateText() const {
  if (state_->startDate.isEmpty()) return Texts::tr(QStringLiteral("请选择日期"));
  return state_->startDate + u'~' + state_->endDate;
}

// Every list but the deals gets the longer text, the records too, though their line is hidden at
// height 0 once they are switched to.
QString TradeHistoryLogic::noticeKey() const {
  return state_->listIndex == TradeHistoryState::kDeals
             ? QStringLiteral("以下数据仅供参考，具体以结算单为准")
             : QStringLiteral("以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准");
}
