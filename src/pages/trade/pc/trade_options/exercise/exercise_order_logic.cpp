/*
 * Holds the exercise form's state and carries it from opening to sending. `updatePrice` has to run
 * first, since the contract, currency and time window come from it. Edits of the notional or price
 * then change the state, recompute the estimate and call `update`, on which the dialog redraws.
 * `sure` checks the form with `refusal`, builds the order with `request` and sends it; success
 * closes the dialog and then reloads the contracts.
 */
#include "pages/trade/pc/trade_options/exercise/exercise_order_logic.h"

#include "pages/common/outcome_send.h"
#include "pages/trade/pc/trade_options/exercise/exercise_income.h"
#include "pages/trade/pc/trade_options/widget/option_order_steps.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <algorithm>

namespace {

bool notionalDigitsOnly(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

ExerciseOrderLogic::ExerciseOrderLogic(OptionServices services)
    : services_(std::move(services)), state_(std::make_unique<ExerciseOrderState>()) {}

ExerciseOrderLogic::~ExerciseOrderLogic() = default;

// The ids count down from -2000001, so dialogs do not share one and none gets 0, which `cancel`
// reads as "no owner".
int ExerciseOrderLogic::nextOwner() {
  static int next = -2000000;
  return --next;
}

void ExerciseOrderLogic::onInit() { getTodayRate(); }

void ExerciseOrderLogic::onClose() { beginClose(); }

void ExerciseOrderLogic::getTodayRate() {
  if (!services_.queryRate) return;
  // The rates serve the client's table only: this dialog converts nothing.
  services_.queryRate(this, bound([this](const RespRate& reply) {
                        if (OptionOrderSteps::replaceRates(services_.splash ? services_.splash() : nullptr, reply))
                          update();
                      }));
}

void ExerciseOrderLogic::updatePrice(const OptionsPositionInfo& contract) {
  ExerciseOrderState& s = *state_;
  // Stored first because the estimate at the end reads the initial price, strike and structure
  // from this copy.
  s.contract = contract;
  s.principalController.clear();
  // The current price in its shortest decimal form; nothing without one.
  s.priceController.setText(contract.price ? QString::number(*contract.price, 'g', 15) : QString());
  SplashState* splash = services_.splash ? services_.splash() : nullptr;
  // An underlying missing from the universe keeps the type it had (3 at first).
  if (const StockRef underlying = splash ? splash->stockListMaps.value(contract.innerCode) : StockRef())
    s.underlyingType = underlying->type;
  s.orderCurrency = contract.accountCurrency.isNull() ? QString() : contract.accountCurrency;
  // Comes after the type is settled above, as the default window depends on it.
  initStartAndEndTime(s.underlyingType);
  getEstimatedExerciseIncome(QString());
}

void ExerciseOrderLogic::getEstimatedExerciseIncome(const QString& text) {
  ExerciseOrderState& s = *state_;
  // The formatted text goes back into the state, and the estimate below reads it from there,
  // separators included.
  s.principalController.setText(QDUtils::formatMoney(text));
  s.incomeText = ExerciseIncome::estimate(s.principalController.text(), s.priceController.text(), s.contract.openPrice,
                                          s.contract.canNominalPrice, s.contract.structStr);
  update();
}

void ExerciseOrderLogic::setPriceText(const QString& text) {
  // An unchanged text stops here, so it causes neither a new estimate nor a redraw.
  if (text == state_->priceController.text()) return;
  state_->priceController.setText(text);
  // The stored notional passes through the formatter again, so `formatMoney` must accept text that
  // already has separators.
  getEstimatedExerciseIncome(state_->principalController.text());
}

void ExerciseOrderLogic::initStartAndEndTime(qint64 underlyingType) {
  const QStringList area = AlgoManager::getQueryTimeArea(underlyingType);
  // `value` gives an empty string when the list is too short, where indexing would go out of
  // range.
  state_->windowStart = area.value(0);
  state_->windowEnd = area.value(1);
}

void ExerciseOrderLogic::selectOrderWay(int index) {
  if (index < 0 || index >= state_->orderWays.size()) return;
  state_->orderWayIndex = index;
  // Choosing the average way refills the default window and so replaces times picked earlier, even
  // if that way was already chosen.
  if (index == ExerciseOrderState::kAverage) initStartAndEndTime(state_->underlyingType);
  update();
}

void ExerciseOrderLogic::setWindowTime(int which, const QTime& time) {
  // An invalid time leaves the window as it was. Any `which` other than 0 sets the end.
  if (!time.isValid()) return;
  (which == 0 ? state_->windowStart : state_->windowEnd) = OptionOrderSteps::todayAt(time);
  update();
}

// The notional is checked first, then only what the chosen way needs: a price for the limit way,
// the window for the average way, nothing more for the market way. The first failure is returned
// as an untranslated key, which `sure` translates.
std::optional<QString> ExerciseOrderLogic::refusal() const {
  const ExerciseOrderState& s = *state_;
  const QString digits = QString(s.principalController.text()).remove(u',');
  if (digits.isEmpty() || digits == QLatin1String("0")) return kAmountMessage;
  bool fits = false;
  // `toLongLong` also takes a sign or surrounding blanks, which is why the digits are tested
  // separately below.
  const qint64 n = digits.toLongLong(&fits);
  // A notional beyond 64 bits is no notional at all.
  if (!notionalDigitsOnly(digits) || !fits) return kAmountMessage;
  const QString capText = QString(s.contract.canNominalPrincipal).remove(u',');
  // An empty or unreadable cap counts 0, and then no positive notional passes.
  const double cap = capText.isEmpty() ? 0 : QDUtils::parseNumber(capText).value_or(0);
  if (!ExerciseIncome::notionalAllowed(n, cap)) return kAmountMessage;
  switch (s.orderWayIndex) {
    case ExerciseOrderState::kLimit: {
      const QString price = s.priceController.text();
      if (price.isEmpty()) return QStringLiteral("请输入价格");
      // A price that is no number counts 0 and gets the same message as a real zero.
      if (QDUtils::parseNumber(price).value_or(0) == 0) return QStringLiteral("价格不能为0");
      break;
    }
    case ExerciseOrderState::kAverage: return OptionOrderSteps::windowRefusal(s.windowStart, s.windowEnd);
    default: break;
  }
  return std::nullopt;
}

// Nothing is checked here, so `refusal` has to come first. The price and the window go along
// whatever the way.
ReqBuildUnderlyingOrder ExerciseOrderLogic::request() const {
  const ExerciseOrderState& s = *state_;
  ReqBuildUnderlyingOrder r;
  r.principal = QString(s.principalController.text()).remove(u',');
  r.orderTime = OptionOrderSteps::orderTime(s.windowStart, s.windowEnd);
  r.orderType = QStringLiteral("2");
  // The wire value is the index plus one: 1 for limit, 2 for average, 3 for market.
  r.priceType = QString::number(s.orderWayIndex + 1);
  r.id = s.contract.idText();
  // The estimate exactly as shown, whatever the way: the last one computed.
  r.ykMoney = s.incomeText;
  r.orderPrice = s.priceController.text();
  r.cny = s.orderCurrency;
  return r;
}

void ExerciseOrderLogic::sure() {
  if (sending_ || !services_.buildUnderlyingOrder) return;
  if (const std::optional<QString> refused = refusal()) {
    Seams::toast().toast(Texts::tr(*refused));
    return;
  }
  // Set before the send, so a second press while the order is under way returns at the top.
  sending_ = true;
  const OutcomeSend outcome(this, RecordPlace::kOptionOrders, [this] { sending_ = false; });
  // The request is built now and captured by value, so edits made after the press do not change
  // what is sent.
  outcome.send([this, r = request(), outcome](OutcomeSend::Unanswered unknown) {
    services_.buildUnderlyingOrder(this, r, bound([this](const BaseResponse&) {
                                     sending_ = false;
                                     Seams::toast().toast(Texts::tr(QStringLiteral("订单申请已提交!")));
                                     // Copied out before `cancel`, which unregisters this
                                     // controller; the reload afterwards then needs no member.
                                     const auto reload = services_.reloadContracts;
                                     cancel();
                                     if (reload) reload();
                                   }),
                                   outcome.refused(), std::move(unknown));
  });
}

void ExerciseOrderLogic::cancel() {
  // The dialog is told to close before the controller is unregistered, because the signal needs a
  // live sender.
  Q_EMIT closeRequested();
  if (owner_ != 0) ControllerRegistry::closeOwnedBy(owner_);
}
