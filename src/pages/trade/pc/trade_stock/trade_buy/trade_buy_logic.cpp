/*
 * Keeps the buy form's own figures up to date: the affordable quantity, the margin and the margin
 * ratio. The base form logic calls the overridden hooks when rules arrive or a price or quantity
 * text changes, and the wallet follower calls canBuyAmount() between them. Results are written to
 * the shared state, and rebuild() makes them visible.
 */
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"

#include "pages/main/main_state.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "utils/common/qd_utils.h"

#include <utility>

TradeBuyLogic::TradeBuyLogic(TradeBuyState* state, TradeFormServices services)
    : TradeFormLogic(Side::Buy, state, std::move(services)) {}

void TradeBuyLogic::onInit() {
  TradeFormLogic::onInit();
  // The returned function ends the following, so it is kept for onClose().
  if (services().followWallet) stopFollowingWallet_ = services().followWallet(this, bound([this] { canBuyAmount(); }));
}

void TradeBuyLogic::onClose() {
  // exchange() empties the member before the call, so a second close finds nothing left to stop.
  if (stopFollowingWallet_) std::exchange(stopFollowingWallet_, nullptr)();
  TradeFormLogic::onClose();
}

void TradeBuyLogic::numberChange(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c >= u'0' && c <= u'9') digits.append(c);
  state()->tradeNumVC->setText(digits.isEmpty() ? QString() : QDUtils::formatMoney(digits));
}

void TradeBuyLogic::canBuyAmount() {
  TradeBuyState& s = *state();
  if (!s.changeModel || !s.stockInfo) return;
  const MainState* main = services().mainState ? services().mainState() : nullptr;
  const double cash = main ? main->stockUnitAssetInfoWallet.fycash : 0;
  const QString from = TradeFormFigures::rateCurrency(s.stockInfo->type);
  // An empty currency means the price is already in HKD, so the rate is 1 and the service is not
  // asked.
  const double rate = from.isEmpty() ? 1 : services().buyRate(from);
  const qint64 count = TradeFormFigures::canBuyCount(cash, rate, *s.changeModel, s.tradePriceVC->text(), s.scaleCount);
  // The wallet moves with every quote of a held security: most leave the figure as it was.
  if (count == s.canBuyCount) return;
  s.canBuyCount = count;
  rebuild();
}

void TradeBuyLogic::getDepositResult() {
  TradeBuyState& s = *state();
  // The ratio is in percent: 1,000 shares at 20 with a ratio of 50 give 20000 * 50 / 100 = 10000.
  s.depositAmount = TradeFormFigures::amount(s.tradeNumVC->text(), s.tradePriceVC->text()) * s.marginRatio / 100;
  rebuild();
}

void TradeBuyLogic::resetFigures() {
  TradeBuyState& s = *state();
  s.canBuyCount = 0;
  s.depositAmount = 0;
  s.marginRatio = 0;
}

void TradeBuyLogic::applyRules(bool init) {
  TradeBuyState& s = *state();
  // A reload of the same security's rules keeps what the user typed.
  if (init) s.tradeNumVC->setText(QDUtils::formatMoney(QString::number(s.changeModel->minValue)));
  // A rate of 0.5 becomes 50. Writing the quantity above may already have worked out the margin
  // with the earlier ratio, so getDepositResult() has to run again after this line.
  s.marginRatio = s.changeModel->marginRate * 100;
  canBuyAmount();
  getDepositResult();
}

void TradeBuyLogic::afterPrice() {
  canBuyAmount();
  getDepositResult();
}
