/*
 * Keeps the sell form's figures: the quantity that can be sold, the starting quantity and the
 * amount. applyRules works them out from the trading rules and the main window's positions, an
 * accepted order refreshes the sellable quantity, and a finished position refresh asks for the
 * rules again. Results go into the shared form state, and rebuild follows each calculation.
 */
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"

#include "pages/main/main_state.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/socket_pushes.h"

TradeSellLogic::TradeSellLogic(TradeSellState* state, TradeFormServices services)
    : TradeFormLogic(Side::Sell, state, std::move(services)) {}

void TradeSellLogic::onInit() {
  TradeFormLogic::onInit();
  // Without this option there is no lasting subscription; afterAccepted then listens for a single
  // refresh after an order.
  if (!options().followsPositionRefresh) return;
  streamPosition_ =
      SocketPushes::on(this, SocketPushes::Push::kPositionRefreshOver, bound([this] { positionsRead(); }));
}

void TradeSellLogic::onClose() {
  streamPosition_.cancel();
  positionsAfterOrder_.cancel();
  TradeFormLogic::onClose();
}

void TradeSellLogic::numberChange(const QString& text) {
  if (!text.isEmpty()) {
    QString plain = text;
    // Old separators are removed before formatting, so 1,2345 is read as 12345. Empty text is left
    // alone so that the user can clear the field.
    plain.remove(u',');
    state()->tradeNumVC->setText(QDUtils::formatMoney(plain, 0));
  }
}

// Does nothing until both the rules and a stock are present. Only init replaces the quantity in
// the field; other calls keep what the user typed.
void TradeSellLogic::calculateSellNum(bool init) {
  TradeSellState& s = *state();
  if (!s.changeModel || !s.stockInfo) return;
  const MainState* main = services().mainState ? services().mainState() : nullptr;
  s.kynum = s.changeModel->kynum;
  s.availableCount =
      TradeFormFigures::sellableCount(main ? &main->positionMap : nullptr, s.stockInfo->innerCode, s.kynum);
  if (init) {
    const qint64 start = TradeFormFigures::startingSellQuantity(s.availableCount, *s.changeModel);
    s.tradeNumVC->setText(QDUtils::formatMoney(QString::number(start)));
  }
  rebuild();
}

void TradeSellLogic::calculateSellFunds() {
  TradeSellState& s = *state();
  s.sellAmount = TradeFormFigures::amount(s.tradeNumVC->text(), s.tradePriceVC->text());
  rebuild();
}

bool TradeSellLogic::lendingUser() const {
  const MainState* main = services().mainState ? services().mainState() : nullptr;
  return main && main->dbUser.rqstate.value_or(0) == 1;
}

void TradeSellLogic::resetFigures() {
  TradeSellState& s = *state();
  s.availableCount = 0;
  s.kynum = 0;
  s.sellAmount = 0;
}

// The quantity comes first: with init it rewrites the quantity field, from which the amount is
// then calculated.
void TradeSellLogic::applyRules(bool init) {
  calculateSellNum(init);
  calculateSellFunds();
}

void TradeSellLogic::positionsRead() {
  if (state()->stockInfo) return getMinChange(false);
  // With no stock chosen there are no rules to ask for, so the old figures are zeroed instead.
  resetFigures();
  rebuild();
}

void TradeSellLogic::afterAccepted() {
  calculateSellNum(false);
  // A second order accepted before the push arrives reuses the waiting subscription. It is set up
  // before readPositions is called, so the end of that read cannot be missed.
  if (!options().followsPositionRefresh && !positionsAfterOrder_.isActive())
    positionsAfterOrder_ = SocketPushes::on(this, SocketPushes::Push::kPositionRefreshOver, bound([this] {
                                              // Ends the wait after one push, which lets the next
                                              // accepted order subscribe again.
                                              positionsAfterOrder_.cancel();
                                              positionsRead();
                                            }));
  if (services().readPositions) services().readPositions();
}

void TradeSellLogic::fillCheckInput(CheckInput& input) const {
  input.availableCount = state()->availableCount;
  const MainState* main = services().mainState ? services().mainState() : nullptr;
  // A missing main window or an unset value counts as 0, the same default lendingUser uses.
  input.rqstate = main ? main->dbUser.rqstate.value_or(0) : 0;
}
