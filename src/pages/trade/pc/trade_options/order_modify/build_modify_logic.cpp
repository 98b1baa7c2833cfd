/*
 * Checks and sends the change of an open order, keeping the frozen fee in step with the principal.
 * updatePrice must run first, since it stores the order from which the fee rate, the cap and the
 * account currency are read. Edits then pass through reloadOptionRate, and sure() validates,
 * builds the request and either sends it or asks for confirmation through a signal. A confirmed
 * request comes back through continueOrder.
 */
#include "pages/trade/pc/trade_options/order_modify/build_modify_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/main/calculation_fund.h"
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/widget/option_fee.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

namespace {

const QString kModifyAmountMessage = QStringLiteral("请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!");
constexpr qint64 kModifyStep = 100000;

// A limit read from the order: "0" when missing, the whole units of a number.
double limitOf(const QString& text) {
  return QDUtils::stringToDouble(text.isEmpty() ? QStringLiteral("0") : text, 2).value_or(0);
}

}  // namespace

BuildModifyLogic::BuildModifyLogic(OptionOrderServices services)
    : OrderModifyLogic(std::move(services)),
      state_(std::make_unique<BuildModifyState>()),
      minPrincipal_(qint64(CustomerConfigManager::customerConfig().minNominalPrincipal()) * 10000) {}

BuildModifyLogic::~BuildModifyLogic() = default;

void BuildModifyLogic::updatePrice(const UnderlyingDetail& detail) {
  BuildModifyState& s = *state_;
  // Stored before reloadOptionRate runs, which takes the fee rate and the underlying from it.
  s.editedOrder = detail;
  // A cap equal to the minimum leaves just one possible amount, so the field is locked then too.
  s.principalEditable = limitOf(detail.principalAppleEn) > double(minPrincipal_);
  s.priceController.setText(detail.orderPrice);
  s.orderWayIndex = wayOf(detail.priceType);
  s.availableAmount = limitOf(detail.principalEn);
  s.availableText = QDUtils::formatMoney(s.availableAmount, 2);
  reloadOptionRate(detail.principal);
}

void BuildModifyLogic::reloadOptionRate(const QString& text) {
  BuildModifyState& s = *state_;
  // The grouped text is written back to the controller; typedPrincipal strips the commas again.
  s.principalController.setText(QDUtils::formatMoney(text));
  const std::optional<qint64> n = typedPrincipal();
  const qint64 rate = s.editedOrder ? OptionFee::rateMillionths(s.editedOrder->optionRate) : 0;
  // Text that is no valid amount gives a fee of 0 here; refusal() is what reports it.
  s.feeCents = n ? OptionFee::feeCents(*n, rate) : 0;
  s.feeAmount = double(s.feeCents) / 100;
  s.feeText = OptionFee::centsText(s.feeCents);
  if (s.editedOrder) takeUnderlyingType(s.editedOrder->innerCode);
  // The order's own window is not shown: the window starts from the default.
  initStartAndEndTime(s.underlyingType);
  update();
}

// The base class calls this once an edited order is set, so the dereference holds.
void BuildModifyLogic::ratesArrived() { reloadOptionRate(state_->editedOrder->principal); }

std::optional<QString> BuildModifyLogic::refusal() const {
  const BuildModifyState& s = *state_;
  const QString digits = QString(s.principalController.text()).remove(u',');
  if (digits.isEmpty()) return kModifyAmountMessage;
  // A locked principal skips minimum, step and cap. With a minimum of 1,000,000 and a cap of
  // 2,550,000, an editable 2,500,000 passes, 1,250,000 fails the step and 2,600,000 the cap.
  if (s.principalEditable) {
    const std::optional<qint64> n = typedPrincipal();
    const double cap = s.editedOrder ? limitOf(s.editedOrder->principalAppleEn) : 0;
    if (!n || *n < minPrincipal_ || *n % kModifyStep != 0 || double(*n) > cap) return kModifyAmountMessage;
  }
  if (s.orderWayIndex == OrderModifyState::kLimit) {
    const QString price = s.priceController.text();
    if (price.isEmpty()) return QStringLiteral("请输入下单价格");
    if (price.toDouble() == 0) return QStringLiteral("下单价格不能为0");
  }
  return windowRefusal();
}

void BuildModifyLogic::sure() {
  if (sending()) return;
  if (const std::optional<QString> refused = refusal()) {
    Seams::toast().toast(Texts::tr(*refused));
    return;
  }
  OrderedJsonMap request = commonRequest();
  request.insert(QStringLiteral("frozenFee"), BuildStoreLogic::feeWireText(state_->feeAmount));
  // Just this copy is converted for the comparison; the request keeps the fee in the account
  // currency. A fee of 1,000 at a rate of 1.1 compares as 1,100, so an available 1,050 asks first.
  double fee = state_->feeAmount;
  const QString account = state_->editedOrder ? state_->editedOrder->accountCurrency : QString();
  if (account == QLatin1String("CNH") || account == QLatin1String("CNY")) {
    SplashState* s = splash();
    fee *= s ? calculation_fund::getOptionRate(s->rateMaps, QStringLiteral("CNH"), QStringLiteral("BUY"))
             : calculation_fund::getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("BUY"));
  }
  if (fee > state_->availableAmount) {
    // Nothing is sent yet: the request travels with the signal, and sending() stays false until
    // the user confirms.
    Q_EMIT feeConfirmRequested(request);
    return;
  }
  continueOrder(request);
}

void BuildModifyLogic::continueOrder(const OrderedJsonMap& request) { send(request); }
