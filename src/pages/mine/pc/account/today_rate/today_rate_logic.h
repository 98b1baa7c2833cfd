#pragma once

#include "pages/mine/pc/account/today_rate/today_rate_state.h"
#include "router/qd_logic.h"

#include <memory>

class BaseResponse;
struct RespRate;
struct SplashState;

// Controller of today's rates: loads the rates once when it starts, shows the
// eight rows and refreshes the shared rate table that the main window's
// totals and the order forms read. A reply with no rate at all leaves that
// table as it was (the totals would otherwise convert at 1). Owned by its
// dialog: a reply after the dialog went touches nothing.
class TodayRateLogic : public QDLogic {
  Q_OBJECT
 public:
  // `splash`: the shared tables; by default the registered start-up controller's.
  explicit TodayRateLogic(TodayRateState* state = new TodayRateState(), SplashState* splash = nullptr,
                          QObject* parent = nullptr);
  ~TodayRateLogic() override;

  TodayRateState* state() const { return state_.get(); }

  void onInit() override { getTodayRate(); }
  void getTodayRate();
  // The rates of a successful reply.
  void applyRates(const RespRate& reply);

 Q_SIGNALS:
  void rowsChanged();

 private:
  std::unique_ptr<TodayRateState> state_;
  SplashState* splash_;
};
