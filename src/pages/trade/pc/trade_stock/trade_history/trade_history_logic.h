#pragma once

#include "pages/trade/pc/trade_stock/trade_history/trade_history_services.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QDate>

#include <memory>
#include <utility>

class HistoryListLogic;

// Controller of the history tab's frame: the switch between the three
// lists, the date range under the 30-day rule, and "查询"/"导出", which hand
// the search text and the dates to the list in front (found in the
// controller registry). It sends nothing itself. Holds no widget.
class TradeHistoryLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit TradeHistoryLogic(TradeHistoryServices services = TradeHistoryServices::real());
  ~TradeHistoryLogic() override;

  TradeHistoryState* state() const { return state_.get(); }

  // Sets both dates to today and follows the trade page's list tabs.
  void onInit() override;
  void onClose() override;

  void changeHistoryListType(int type);
  // A picked range: refused with a toast when it spans more than 30 whole
  // days, else stored. Reloads nothing. Answers whether it was taken.
  bool updateTime(const QDate& start, const QDate& end);
  void query();
  void exportList();
  void setSearchText(const QString& text);

  // The range the picker opens on: the stored one, or the week up to today.
  std::pair<QDate, QDate> pickerRange() const;
  // "start~end", or "请选择日期" (translated) without a start.
  QString dateText() const;
  // The notice of the list in front.
  QString noticeKey() const;

  // The list controller of index 0, 1 or 2, when its page was built.
  static HistoryListLogic* list(int index);

 Q_SIGNALS:
  // The notice, the switch or the date box changed.
  void headChanged();
  // The paged view shows page `index` (without a reload).
  void pageChanged(int index);
  void focusRequested();

 private:
  std::unique_ptr<TradeHistoryState> state_;
  TradeHistoryServices services_;
  EventSubscription streamPageView_;
};
