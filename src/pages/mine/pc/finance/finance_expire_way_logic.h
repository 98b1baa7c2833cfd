#pragma once

#include "pages/mine/pc/finance/finance_expire_way_state.h"
#include "router/qd_logic.h"
#include "services/bean/finance/finance_record_model.h"

#include <functional>
#include <memory>

// Controller of the expiry choice: the way picked and its request. Owned by
// its dialog, so every opening starts from the contract's own way.
class FinanceExpireWayLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kRenew = 1;
  static constexpr int kEnd = 2;

  FinanceExpireWayLogic();
  ~FinanceExpireWayLogic() override;

  FinanceExpireWayState* state() const { return state_.get(); }
  // The pick, else the contract's own way.
  int shownWay(const FinanceRecordModel& record) const;

  void getChange(int way);
  // {"id", "types": the shown way}; `onDone` gets the way after a success.
  void renewalLevelRecord(const FinanceRecordModel& record, std::function<void(int way)> onDone);

 Q_SIGNALS:
  void changed();

 private:
  std::unique_ptr<FinanceExpireWayState> state_;
  bool sending_ = false;
};
