#pragma once

#include "pages/mine/pc/capital_flow/capital_flow_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QDate>

#include <functional>
#include <memory>

class BaseResponse;
struct RespFundTransferDetails;

// Controller of the capital-flow tab: the first query of deposits over the
// last seven days, the record-type list, the date range under the 30-day
// rule and the query of the chosen type. Rows change only with a successful
// reply, and then under the type that was queried. Holds no widget: the view
// follows its signals and opens the list and the picker.
class CapitalFlowLogic : public QDLogic {
  Q_OBJECT
 public:
  // Days of the first range, ending today.
  static constexpr int kDefaultDays = 7;

  // `organUserType` answers the signed-in user's kind when the record-type
  // list opens; by default the main window's state.
  explicit CapitalFlowLogic(CapitalFlowState* state = new CapitalFlowState(),
                            std::function<qint64()> organUserType = {});
  ~CapitalFlowLogic() override;

  CapitalFlowState* state() const { return state_.get(); }

  // Sends the first query and follows the record-type list's choices.
  void onInit() override;
  void onClose() override;

  // Opens the record-type list, with the institution type for institution users.
  void showFlowRecord();
  // The list went without a choice (a tap outside it).
  void dismissFlowRecord();
  // The row at `index` of the open list was chosen; nothing is sent.
  void chooseType(int index);
  // "查询": the chosen type over the chosen range.
  void queryFlow();
  // A picked range: taken when it spans at most 30 whole days, else refused
  // with a toast. Nothing is sent. Answers whether it was taken.
  bool updateTime(const QDate& start, const QDate& end);
  // The rows of type `kind`, without the overlay and without a toast, over
  // the range when it takes in today, else over the first range: a request
  // of unknown outcome was told, and its record (or its absence) is to show
  // under the type the customer was told to look at, whatever type the list
  // showed. The type box follows once the rows come.
  void showRecordsQuietly(FlowKind kind);

  // "yyyy-MM-dd-yyyy-MM-dd", as the date box shows the range.
  QString dateText() const;

 Q_SIGNALS:
  // The type box, its arrow or the date box changed.
  void headChanged();
  // The record-type list is to show (state().typeList) or to go.
  void typeListOpened();
  void typeListClosed();
  // A successful reply replaced the rows (and maybe the listed type).
  void rowsChanged();

 private:
  void query(FlowKind kind, bool quiet);
  void applyRows(FlowKind queried, const RespFundTransferDetails& reply, bool quiet);
  // The first range, ending today.
  void setDefaultRange();
  void showFailure(const BaseResponse& failure);

  std::unique_ptr<CapitalFlowState> state_;
  std::function<qint64()> organUserType_;
  EventSubscription choices_;
};
