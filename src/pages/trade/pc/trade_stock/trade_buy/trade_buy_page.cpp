/*
 * Builds the buy form's page over a TradeBuyLogic and turns that logic's state into the captions
 * and values the base page shows. The public constructor takes the logic from the controller
 * registry, the protected one from its caller.
 */
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"

#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"

namespace {

TradeBuyLogic* registeredBuyLogic() {
  TradeBuyLogic* logic = ControllerRegistry::find<TradeBuyLogic>();
  return logic ? logic : ControllerRegistry::put(new TradeBuyLogic());
}

}  // namespace

TradeBuyPage::TradeBuyPage(QWidget* parent, const InsertionOrderedMap<StockRef>* universe)
    : TradeFormPage(registeredBuyLogic(), universe, parent) {
  setObjectName(QStringLiteral("TradeBuyPage"));
  // The cast holds because this constructor has just handed the base a TradeBuyLogic.
  logic_ = static_cast<TradeBuyLogic*>(formLogic());
  restyle();
}

TradeBuyPage::TradeBuyPage(TradeBuyLogic* logic, const TradeFormLayout& layout, QWidget* parent,
                           const InsertionOrderedMap<StockRef>* universe)
    : TradeFormPage(logic, universe, parent, layout), logic_(logic) {
  restyle();
}

TradeFormPage::Figures TradeBuyPage::figures() const {
  // Read through formLogic() because logic_ is not set until the base page has been built.
  const TradeBuyState* s = static_cast<const TradeBuyLogic*>(formLogic())->state();
  Figures shown;
  shown.countTitle = QStringLiteral("可买股数");
  shown.countValue = QDUtils::formatMoney(double(s->canBuyCount));
  shown.lines = {{QStringLiteral("保证金占用"), QDUtils::formatMoney(s->depositAmount, 2) + u' ' + s->currency},
                 {QStringLiteral("保证金比例"), TradeFormFigures::marginRatioText(s->marginRatio)}};
  return shown;
}
