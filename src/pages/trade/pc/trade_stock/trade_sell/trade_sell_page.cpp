/*
 * Builds the sell form on the shared form page and turns the controller's state into the figures
 * shown there. The public constructor finds or registers the controller; the protected one takes
 * the caller's and leaves the registry alone. figures() copies nothing into the page: each call
 * reads the state again.
 */
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"

#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace {

TradeSellLogic* registeredSellLogic() {
  TradeSellLogic* logic = ControllerRegistry::find<TradeSellLogic>();
  return logic ? logic : ControllerRegistry::put(new TradeSellLogic());
}

}  // namespace

TradeSellPage::TradeSellPage(QWidget* parent, const InsertionOrderedMap<StockRef>* universe)
    : TradeFormPage(registeredSellLogic(), universe, parent) {
  setObjectName(QStringLiteral("TradeSellPage"));
  logic_ = static_cast<TradeSellLogic*>(formLogic());
  restyle();
}

TradeSellPage::TradeSellPage(TradeSellLogic* logic, const TradeFormLayout& layout, QWidget* parent,
                             const InsertionOrderedMap<StockRef>* universe)
    : TradeFormPage(logic, universe, parent, layout), logic_(logic) {
  restyle();
}

TradeFormPage::Figures TradeSellPage::figures() const {
  const auto* logic = static_cast<const TradeSellLogic*>(formLogic());
  const TradeSellState* s = logic->state();
  Figures shown;
  shown.countTitle = QStringLiteral("可卖股数");
  shown.countValue = QDUtils::formatMoney(double(s->availableCount));
  // The bracket names a part of the count before it, not an extra: 1000 held and 500 lendable read
  // as 1500 with 500 in the bracket.
  if (logic->lendingUser() && s->kynum != 0)
    shown.countValue += QStringLiteral(" (") + Texts::tr(QStringLiteral("融券")) + QStringLiteral(": ") +
                        QDUtils::formatMoney(double(s->kynum)) + u')';
  shown.lines = {{QStringLiteral("预估总金额"),
                  QDUtils::formatMoney(s->sellAmount, s->scaleCount) + QStringLiteral("  ") + s->currency}};
  return shown;
}
