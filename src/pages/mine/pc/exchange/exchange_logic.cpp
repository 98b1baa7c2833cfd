/*
 * Keeps the inputs of a currency exchange and turns them into one request. Each choice or edit is
 * written to the shared ExchangeState, and all but the remark then call update() so that the view
 * redraws from that state. Choosing the source currency also looks up its available principal, the
 * text that submitApply later measures the amount against. The sending_ flag spans the request,
 * from the last passed check until a reply or another outcome clears it.
 */
#include "pages/mine/pc/exchange/exchange_logic.h"

#include "pages/common/outcome_send.h"
#include "pages/main/main_logic.h"
#include "pages/mine/pc/money/money_cents.h"
#include "router/controller_registry.h"
#include "services/api/golden_with_drop_api.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

ExchangeLogic::UnitOf ExchangeLogic::mainUnits() {
  return [](const QString& currency) {
    // Looked up on each call, so the figures are those the main window holds at that moment.
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    if (!main) return UnitAssetInfo::fromEmpty(currency);
    const MainState* s = main->state();
    if (currency == QLatin1String("CNH")) return s->stockUnitAssetInfoCNH;
    if (currency == QLatin1String("USD")) return s->stockUnitAssetInfoUSD;
    // Every other code lands here, the empty one included.
    return s->stockUnitAssetInfoHKD;
  };
}

// An empty function is replaced by the default, so changeIndex can call unitOf_ without a check.
ExchangeLogic::ExchangeLogic(UnitOf unitOf)
    : state_(std::make_unique<ExchangeState>()), unitOf_(unitOf ? std::move(unitOf) : mainUnits()) {}

ExchangeLogic::~ExchangeLogic() = default;

QString ExchangeLogic::currencyOf(int index) {
  static const QStringList codes{QStringLiteral("HKD"), QStringLiteral("CNH"), QStringLiteral("USD")};
  return index >= 0 && index < codes.size() ? codes[index] : QString();
}

void ExchangeLogic::changeIndex(int index) {
  state_->outIndex = index;
  state_->outCurrency = currencyOf(index);
  state_->availableText = MoneyCents::truncate(unitOf_(state_->outCurrency).fycash).shownText();
  update();
}

void ExchangeLogic::changeInIndex(int index) {
  state_->inIndex = index;
  state_->inCurrency = currencyOf(index);
  update();
}

// Empty text skips formatMoney, so a cleared field stays empty.
void ExchangeLogic::moneyChanged(const QString& text) {
  // Always redrawn: a refused edit leaves the field without its separators.
  state_->amountText = text.isEmpty() ? text : QDUtils::formatMoney(text);
  update();
}

// Needs no redraw, because the page does not write the remark back to its field.
void ExchangeLogic::remarkChanged(const QString& text) { state_->remarkText = text; }

void ExchangeLogic::submitApply(std::function<void()> close) {
  if (sending_) return;
  const auto refuse = [](const char* key) { Seams::toast().toast(Texts::tr(QString::fromUtf8(key))); };
  // Both unset indexes are -1, so these two checks must come before the equality check, which
  // would otherwise report equal currencies.
  if (state_->outIndex == -1) return refuse("请选择换出币种!");
  if (state_->inIndex == -1) return refuse("请选择换入币种!");
  if (state_->outIndex == state_->inIndex) return refuse("换汇币种不能相同!");
  QString amount = state_->amountText;
  // Separators are for display only: "1,234.50" is checked and sent as "1234.50".
  amount.remove(QLatin1Char(','));
  if (amount.isEmpty()) return refuse("请输入换汇换出");
  const std::optional<MoneyCents> cents = MoneyCents::parse(amount);
  if (!cents || *cents <= MoneyCents()) return refuse("换汇换出需大于0!");
  // A principal that can't be parsed counts as zero, so any positive amount is then refused.
  const MoneyCents available = MoneyCents::parse(state_->availableText).value_or(MoneyCents());
  if (available < MoneyCents()) return refuse("可用本金不足!");
  if (*cents > available) return refuse("请输入不超过可用本金的金额!");

  ReqExchangeCurrency request;
  request.currency = state_->outCurrency;
  request.tcurrency = state_->inCurrency;
  request.amount = amount;
  request.remark = state_->remarkText;
  // Set before sending, so a second call returns at the top.
  sending_ = true;
  update();
  const OutcomeSend outcome(this, RecordPlace::kExchanges, [this] {
    sending_ = false;
    update();
  });
  outcome.send([this, request, close, outcome](OutcomeSend::Unanswered unknown) {
    GoldenWithDropApi::exchangeCurrency(this, request, bound([this, close](const BaseResponse&) {
                                          sending_ = false;
                                          if (close) close();
                                          Seams::toast().toast(Texts::tr(QStringLiteral("提交成功")));
                                        }),
                                        outcome.refused(), std::move(unknown));
  });
}
