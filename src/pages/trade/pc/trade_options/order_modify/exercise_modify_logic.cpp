/*
 * Checks and sends the change of an exercise order, and estimates its income as the form is
 * edited. updatePrice stores the order and its contract; later edits of principal or price, and
 * newly arrived rates, all lead to getEstimatedExerciseIncome, which writes the income text and
 * asks for a redraw. sure() runs the checks and sends the common request with no extra field and
 * no confirmation step.
 */
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_logic.h"

#include "pages/trade/pc/trade_options/exercise/exercise_income.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

namespace {

const QString kExerciseAmountMessage = QStringLiteral("请输入10W的倍数或全部可行权名义本金!");

}  // namespace

ExerciseModifyLogic::ExerciseModifyLogic(OptionOrderServices services)
    : OrderModifyLogic(std::move(services)), state_(std::make_unique<ExerciseModifyState>()) {}

ExerciseModifyLogic::~ExerciseModifyLogic() = default;

void ExerciseModifyLogic::updatePrice(const UnderlyingDetail& detail,
                                      const std::optional<OptionsPositionInfo>& optionModel) {
  ExerciseModifyState& s = *state_;
  s.principalController.setText(QDUtils::formatMoney(detail.principal));
  // Price, order and contract must be in place before the estimate at the end, which reads them
  // from the state.
  s.priceController.setText(detail.orderPrice);
  s.editedOrder = detail;
  s.optionModel = optionModel;
  s.orderWayIndex = wayOf(detail.priceType);
  takeUnderlyingType(detail.innerCode);
  initStartAndEndTime(s.underlyingType);
  // The controller holds grouped text such as 1,000,000; the estimate is given 1000000.
  getEstimatedExerciseIncome(QString(s.principalController.text()).remove(u','));
}

void ExerciseModifyLogic::getEstimatedExerciseIncome(const QString& text) {
  ExerciseModifyState& s = *state_;
  // Without the contract S0 and K are missing: the estimate reads "--".
  const std::optional<double> openPrice = s.optionModel ? s.optionModel->openPrice : std::nullopt;
  // A missing contract gives an empty strike and no open price, and the estimate is still called
  // with them.
  const QString strike = s.optionModel ? s.optionModel->canNominalPrice : QString();
  s.incomeText = ExerciseIncome::estimate(text, s.priceController.text(), openPrice, strike,
                                          s.editedOrder ? s.editedOrder->structs : QString());
  update();
}

void ExerciseModifyLogic::setPrincipal(const QString& text) {
  // The text is stored as typed, commas included, and stripped just for the estimate.
  state_->principalController.setText(text);
  getEstimatedExerciseIncome(QString(text).remove(u','));
}

void ExerciseModifyLogic::setPrice(const QString& text) {
  state_->priceController.setText(text);
  // A new price changes the income for the same principal, so the principal is read back from its
  // controller.
  getEstimatedExerciseIncome(QString(state_->principalController.text()).remove(u','));
}

void ExerciseModifyLogic::ratesArrived() {
  getEstimatedExerciseIncome(QString(state_->principalController.text()).remove(u','));
}

std::optional<QString> ExerciseModifyLogic::refusal() const {
  const ExerciseModifyState& s = *state_;
  const QString digits = QString(s.principalController.text()).remove(u',');
  // Empty text is caught here because typedPrincipal would turn it into a valid 0.
  if (digits.isEmpty() || digits == QLatin1String("0")) return kExerciseAmountMessage;
  const std::optional<qint64> n = typedPrincipal();
  const QString capText = s.editedOrder ? s.editedOrder->principalAppleXq : QString();
  // A missing or unreadable cap becomes 0, and the cast drops a fraction if there is one.
  const qint64 cap = capText.isEmpty() ? 0 : qint64(QDUtils::stringToDouble(capText, 0).value_or(0));
  // A notional beyond 64 bits is refused like any other wrong one.
  if (!n) return kExerciseAmountMessage;
  if (!ExerciseIncome::notionalAllowed(*n, double(cap))) return kExerciseAmountMessage;
  // The average way has no price to check and goes straight to the time window.
  if (s.orderWayIndex == OrderModifyState::kLimit) {
    const QString price = s.priceController.text();
    if (price.isEmpty()) return QStringLiteral("请输入价格");
    if (price.toDouble() == 0) return QStringLiteral("价格不能为0");
  }
  return windowRefusal();
}

void ExerciseModifyLogic::sure() {
  // A second press is ignored while a request is under way, before a message could appear.
  if (sending()) return;
  if (const std::optional<QString> refused = refusal()) {
    Seams::toast().toast(Texts::tr(*refused));
    return;
  }
  send(commonRequest());
}
