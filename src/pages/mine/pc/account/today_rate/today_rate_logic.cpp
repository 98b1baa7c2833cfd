/*
 * Fetches the day's rates and carries one reply to two places: the shared rate map, replaced as a
 * whole, and the value texts of the dialog's rows. rowsChanged then tells the view to read the
 * state again.
 */
#include "pages/mine/pc/account/today_rate/today_rate_logic.h"

#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "services/api/common_api.h"
#include "utils/seams/toast.h"

namespace {

// Null when no start-up controller is registered; the shared map is then left out and the rows
// still fill.
SplashState* registeredSplashState() {
  const SplashLogic* splash = ControllerRegistry::find<SplashLogic>();
  return splash ? splash->state() : nullptr;
}

}  // namespace

TodayRateLogic::TodayRateLogic(TodayRateState* state, SplashState* splash, QObject* parent)
    : QDLogic(parent), state_(state), splash_(splash ? splash : registeredSplashState()) {}

TodayRateLogic::~TodayRateLogic() = default;

void TodayRateLogic::getTodayRate() {
  CommonApi::queryRate(this, bound([this](const RespRate& reply) { applyRates(reply); }),
                       bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }),
                       ApiPost::kOverlay);
}

void TodayRateLogic::applyRates(const RespRate& reply) {
  InsertionOrderedMap<RateInfo> rates;
  // The first entry of a repeated name wins.
  for (const RateInfo& rate : reply.data) rates.putIfAbsent(rate.name, rate);
  if (splash_ && !rates.isEmpty()) splash_->rateMaps = rates;
  for (int row = 0; row < TodayRateState::kRows; ++row) {
    const RateInfo* rate = rates.find(QString::fromLatin1(TodayRateState::kRowTable[row].name));
    // A missing or empty rate keeps the row's earlier text.
    if (rate && !rate->value.isEmpty()) state_->values[row] = rate->value;
  }
  Q_EMIT rowsChanged();
}
