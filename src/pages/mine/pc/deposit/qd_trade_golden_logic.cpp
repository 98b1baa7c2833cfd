/*
 * Keeps the chooser's two steps in order and runs them at most until the controller is closed,
 * after which taps do nothing.
 */
#include "pages/mine/pc/deposit/qd_trade_golden_logic.h"

#include "customers/customer_config_manager.h"

QDTradeGoldenLogic::QDTradeGoldenLogic(std::function<bool()> showOnline) : showOnline_(std::move(showOnline)) {}

bool QDTradeGoldenLogic::showOnlineDeposit() const {
  if (showOnline_) return showOnline_();
  return !CustomerConfigManager::customerConfig().hideOnlineDeposit();
}

void QDTradeGoldenLogic::getGoldenCancel(const Step& close) {
  if (isClosed()) return;
  beginClose();
  if (close) close();
}

void QDTradeGoldenLogic::showStartGolden(const Step& close, const Step& open) {
  // Checked here as well, because getGoldenCancel returns silently when closed and `open` would
  // still run.
  if (isClosed()) return;
  getGoldenCancel(close);
  if (open) open();
}

void QDTradeGoldenLogic::showStartGolden2(const Step& close, const Step& open) { showStartGolden(close, open); }
