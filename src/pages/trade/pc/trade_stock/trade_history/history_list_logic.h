#pragma once

#include "pages/trade/pc/trade_stock/trade_history/trade_history_services.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QString>

class BaseResponse;

// The dates and search text a history list loads with: today's at its
// start, then those of the last "查询". The frame's later date changes do
// not reach a list until "查询".
struct HistoryListState {
  QString startDate;
  QString endDate;
  QString searchText;
};

// Controller of one list of the history tab (deals, deal summary, order
// records): loads its rows over REST for its dates and text, reloads
// silently when the trade socket reports a change, and exports the same
// rows to a file the user picks. The members differ only in their request,
// reply, refresh event and export path.
class HistoryListLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit HistoryListLogic(TradeHistoryServices services);
  ~HistoryListLogic() override;

  const HistoryListState& listState() const { return state_; }
  // Whether the rows carry the operator column (`organUserType` -1).
  bool showsOperator() const;
  virtual int rowCount() const = 0;

  // Subscribes the refresh event, sets both dates to today and loads once.
  void onInit() override;
  void onClose() override;

  // "查询": the three texts replace the stored ones, then a load with the
  // loading indicator.
  void query(const QString& text, const QString& startDate, const QString& endDate);
  // "导出": asks for a file, then downloads the same rows into it.
  void exportList(const QString& text, const QString& startDate, const QString& endDate);
  // Loads with the stored dates and text; nothing without a signed-in
  // securities account.
  void load(bool withLoading = false);

  // The export address (the token in it), and the file name offered.
  QString exportAddress(const QString& text, const QString& startDate, const QString& endDate) const;
  QString suggestedFileName(const QString& startDate, const QString& endDate) const;

  virtual QString titleKey() const = 0;
  virtual QString exportPath() const = 0;

 Q_SIGNALS:
  // A reply replaced the rows.
  void rowsChanged();

 protected:
  // Posts the member's request built from `state`; the reply goes to
  // applyRows, a failure to showFailure.
  virtual void send(const HistoryListState& state, bool withLoading) = 0;
  virtual bool firstLoadWithLoading() const { return true; }
  // Order records follow order pushes; deals and the summary position pushes.
  virtual bool followsOrders() const { return false; }

  // Posts `request` through the member's query `call`; a success replaces
  // `rows` with the reply's.
  template <class Reply, class Request, class Call, class Rows>
  void post(const Call& call, const Request& request, Rows& rows, bool withLoading) {
    call(this, request, bound([this, &rows, withLoading](const Reply& reply) {
           rows = reply.data;
           rowsApplied(rows.size(), withLoading);
         }),
         bound([this](const BaseResponse& failure) { showFailure(failure); }), withLoading);
  }
  void rowsApplied(qsizetype count, bool withLoading);
  void showFailure(const BaseResponse& failure);
  // The export from `address` into the file at `path`.
  void saveExport(const QString& address, const QString& path);

  TradeHistoryServices services_;

 private:
  HistoryListState state_;
  EventSubscription stream_;
};
