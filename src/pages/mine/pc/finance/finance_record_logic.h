#pragma once

#include "pages/mine/pc/finance/finance_action_bar.h"
#include "pages/mine/pc/finance/finance_record_openers.h"
#include "pages/mine/pc/finance/finance_record_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <memory>

class BaseResponse;

// Controller of the financing records tab: loads the contracts (again on
// RefreshFinanceRecord), names the first one in force to the application
// panel, keeps the selection and the selected contract's last trading date,
// and runs the action bar's presses behind the frozen check. Holds no
// widget: the view follows its signals, the openers build the dialogs.
class FinanceRecordLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit FinanceRecordLogic(FinanceRecordState* state = new FinanceRecordState(),
                              FinanceRecordOpeners openers = FinanceRecordOpeners::real());
  ~FinanceRecordLogic() override;

  FinanceRecordState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  // Loads the list; the newest request wins over older slow replies.
  void queryFinanceRecord(bool withLoading = true);
  // The records again without the overlay and without a toast of their own
  // (a request of unknown outcome was just told).
  void reloadQuietly();
  // Selects the record of row `row`.
  void onClickModel(int row);

  // The bar for the selection and the one-day rule now.
  FinanceActionBar actionBar() const;
  // The one-day rule on the selected record's last trading date, now.
  bool judgeTradeDateOneDay() const;

  // The bar's presses, each behind the frozen check.
  void pressFirst();
  void pressRatioChange();
  void pressExpireWay();
  void pressLetter();

  // The early termination's steps.
  void queryStopLevelDetail();
  void stopLevelRecord(FinanceDone done);
  void queryHisSignRecord();

  // The row's renewal text after an accepted expiry way.
  void relabelRenewal(qint64 recordId, int way);

 Q_SIGNALS:
  // The rows or a row's content changed.
  void rowsChanged();
  // The selection or the rule's input changed: rebuild the action bar.
  void barChanged();

 private:
  void queryLastTradeDate(qint64 recordId);
  void whenNotFrozen(std::function<void()> action);
  void toastFailure(const BaseResponse& failure);
  void load(bool withLoading, bool quiet);
  bool isSelected(qint64 recordId) const;

  std::unique_ptr<FinanceRecordState> state_;
  FinanceRecordOpeners openers_;
  EventSubscription refreshes_;
  quint64 loadSeq_ = 0;
  quint64 dateSeq_ = 0;
};
