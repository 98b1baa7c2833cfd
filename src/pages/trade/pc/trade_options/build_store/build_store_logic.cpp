/*
 * Fills, checks and sends the open order form. updatePrice takes over a quote and hands its
 * principal to reloadOptionRate, which also serves typed amounts and derives the fee and time
 * window from them. sure() runs refusal(), builds the request and either asks about the fee or
 * passes straight to continueOrder, which sends it. The sending_ flag blocks a second order while
 * one is under way.
 */
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/common/outcome_send.h"
#include "pages/main/calculation_fund.h"
#include "pages/trade/pc/trade_options/widget/option_fee.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDateTime>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace {

const QString kAmountMessage = QStringLiteral("请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!");
// Within the limits, 1,200,000 is a multiple of this step and passes, while 1,250,000 leaves
// 50,000 over and is refused.
constexpr qint64 kOrderStep = 100000;

}  // namespace

// The configured minimum is in units of 10,000, so 10 becomes 100,000. It is widened to 64 bits
// before the multiplication.
BuildStoreLogic::BuildStoreLogic(OptionServices services)
    : services_(std::move(services)),
      state_(std::make_unique<BuildStoreState>()),
      minPrincipal_(qint64(CustomerConfigManager::customerConfig().minNominalPrincipal()) * 10000) {}

BuildStoreLogic::~BuildStoreLogic() = default;

int BuildStoreLogic::nextOwner() { return ControllerRegistry::dialogOwner(); }

void BuildStoreLogic::onInit() { getTodayRate(); }

void BuildStoreLogic::onClose() { beginClose(); }

// Replaces the rate table in the shared splash state and then runs the current quote through
// updatePrice again.
void BuildStoreLogic::getTodayRate() {
  if (!services_.queryRate) return;
  services_.queryRate(this, bound([this](const RespRate& reply) {
                        // An empty list would make every conversion 1: keep the table then.
                        if (reply.data.isEmpty()) return;
                        SplashState* splash = services_.splash ? services_.splash() : nullptr;
                        if (splash) {
                          InsertionOrderedMap<RateInfo> rates;
                          // When a name comes twice, the first rate is kept.
                          for (const RateInfo& rate : reply.data) rates.putIfAbsent(rate.name, rate);
                          splash->rateMaps = rates;
                        }
                        if (state_->inquiryInfo) updatePrice(*state_->inquiryInfo);
                      }));
}

void BuildStoreLogic::updatePrice(const InquiryInfo& quote) {
  BuildStoreState& s = *state_;
  s.inquiryInfo = quote;
  // The quote gives its principal as text in units of 10,000, so "120" becomes 1,200,000. Rounding
  // comes before the multiplication, so the result is a whole multiple of 10,000.
  const qint64 p = qRound64(quote.principal.toDouble()) * 10000;
  // At or below the minimum there is no smaller amount to choose, so the field is locked to the
  // quote's own principal.
  s.principalEditable = p > minPrincipal_;
  s.canApplyText = QDUtils::formatMoney(QString::number(p));
  // CNY and CNH are both ordered as CNH; any other currency leaves orderCurrency as it was.
  if (quote.cny == QLatin1String("HKD")) {
    s.orderCurrency = QStringLiteral("HKD");
  } else if (quote.cny == QLatin1String("CNY") || quote.cny == QLatin1String("CNH")) {
    s.orderCurrency = QStringLiteral("CNH");
  }
  // Without a wallet service this is 0, so any positive fee leads to the question in sure().
  s.availableAmount = services_.walletAvailable ? services_.walletAvailable() : 0;
  s.availableText = QDUtils::formatMoney(s.availableAmount, 2);
  // Comes last because it reads the quote stored above, and its update() shows everything set
  // here.
  reloadOptionRate(QString::number(p));
}

void BuildStoreLogic::reloadOptionRate(const QString& text) {
  BuildStoreState& s = *state_;
  // Set before typedPrincipal runs, which reads the amount back from this controller and not from
  // `text`.
  s.principalController.setText(QDUtils::formatMoney(text));
  const std::optional<qint64> n = typedPrincipal();
  const qint64 rate = s.inquiryInfo ? OptionFee::rateMillionths(s.inquiryInfo->optionRate) : 0;
  // An amount that cannot be read gives a fee of 0 instead of keeping the previous one. The fee is
  // held in whole cents, so 12345 is an amount of 123.45.
  s.feeCents = n ? OptionFee::feeCents(*n, rate) : 0;
  s.feeAmount = double(s.feeCents) / 100;
  s.feeText = OptionFee::centsText(s.feeCents);
  SplashState* splash = services_.splash ? services_.splash() : nullptr;
  const StockRef underlying =
      splash && s.inquiryInfo ? splash->stockListMaps.value(s.inquiryInfo->innerCode) : StockRef();
  // An underlying missing from the universe keeps the type it had (3 at first).
  if (underlying) s.underlyingType = underlying->type;
  initStartAndEndTime(s.underlyingType);
  update();
}

void BuildStoreLogic::initStartAndEndTime(qint64 underlyingType) {
  const QStringList area = AlgoManager::getQueryTimeArea(underlyingType);
  // value() gives an empty text when the list is too short, where at() would not allow it.
  state_->windowStart = area.value(0);
  state_->windowEnd = area.value(1);
}

void BuildStoreLogic::selectOrderWay(int index) {
  if (index < 0 || index >= state_->orderWays.size()) return;
  state_->orderWayIndex = index;
  // Choosing this way sets the window back to the default for the underlying's type, replacing
  // times picked before.
  if (index == BuildStoreState::kAverage) initStartAndEndTime(state_->underlyingType);
  update();
}

void BuildStoreLogic::setWindowTime(int which, const QTime& time) {
  if (!time.isValid()) return;
  const QDateTime today = QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs());
  // Keeps hours and minutes only and takes the date from the clock seam: 09:30:45 is stored as
  // 09:30 of today.
  const QString text = AlgoManager::dateString(QDateTime(today.date(), QTime(time.hour(), time.minute())));
  (which == 0 ? state_->windowStart : state_->windowEnd) = text;
  update();
}

// An empty field counts as 0 and "1,200,000" gives 1200000. Text that is no number, is negative or
// exceeds 64 bits gives nothing.
std::optional<qint64> BuildStoreLogic::typedPrincipal() const {
  const QString digits = QString(state_->principalController.text()).remove(u',');
  if (digits.isEmpty()) return 0;
  bool ok = false;
  const qint64 n = digits.toLongLong(&ok);
  return ok && n >= 0 ? std::optional<qint64>(n) : std::nullopt;
}

// Returns the message of the first check that fails, the principal before the way of pricing, or
// nothing when the order may go.
std::optional<QString> BuildStoreLogic::refusal() const {
  const BuildStoreState& s = *state_;
  const QString digits = QString(s.principalController.text()).remove(u',');
  if (digits.isEmpty()) return kAmountMessage;
  // A locked principal comes from the quote, so it only has to be present.
  if (s.principalEditable) {
    const std::optional<qint64> n = typedPrincipal();
    // The quote's principal in whole units is the upper limit. Without a quote it is 0, and no
    // positive amount passes.
    const double cap = (s.inquiryInfo ? s.inquiryInfo->principal.toDouble() : 0) * 10000;
    if (!n || *n < minPrincipal_ || *n % kOrderStep != 0 || double(*n) > cap) return kAmountMessage;
  }
  switch (s.orderWayIndex) {
    case BuildStoreState::kLimit: {
      const QString price = s.priceController.text();
      if (price.isEmpty()) return QStringLiteral("请输入下单价格");
      if (price.toDouble() == 0) return QStringLiteral("下单价格不能为0");
      break;
    }
    case BuildStoreState::kAverage:
      if (AlgoManager::getTimeSeconds(AlgoManager::parse(s.windowEnd), AlgoManager::parse(s.windowStart)) < 1)
        return QStringLiteral("结束时间不能比开始时间早!");
      break;
    // The market way needs neither a price nor a time window.
    default: break;
  }
  return std::nullopt;
}

QString BuildStoreLogic::feeWireText(double fee) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, fee);
  QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
  // 1200 is printed as "1200" and becomes "1200.0", while 1250.5 stays. An exponent, nan and inf
  // contain one of the tested letters and get no suffix.
  if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
    text += QStringLiteral(".0");
  return text;
}

ReqBuildUnderlyingOrder BuildStoreLogic::request() const {
  const BuildStoreState& s = *state_;
  ReqBuildUnderlyingOrder r;
  r.principal = QString(s.principalController.text()).remove(u',');
  r.orderTime = AlgoManager::formatTime(s.windowStart) + u'-' + AlgoManager::formatTime(s.windowEnd);
  r.orderType = QStringLiteral("1");
  // The wire value is one higher than the index: the first way is sent as "1".
  r.priceType = QString::number(s.orderWayIndex + 1);
  r.frozenFee = feeWireText(s.feeAmount);
  if (s.inquiryInfo) {
    r.inquiryItemUid = QString::number(s.inquiryInfo->uids);
    r.commodityId = QString::number(s.inquiryInfo->stockId);
    r.optionRate = s.inquiryInfo->optionRate;
    // Appending four zeros turns units of 10,000 into whole units as text: "120" becomes
    // "1200000".
    r.principalEn = s.inquiryInfo->principal + QStringLiteral("0000");
  }
  r.orderPrice = s.priceController.text();
  r.cny = s.orderCurrency;
  return r;
}

void BuildStoreLogic::sure() {
  if (sending_) return;
  if (const std::optional<QString> refused = refusal()) {
    Seams::toast().toast(Texts::tr(*refused));
    return;
  }
  // Built before the fee question, so the order the user confirms is the very one that was
  // checked.
  const ReqBuildUnderlyingOrder r = request();
  double fee = state_->feeAmount;
  // A CNH fee is converted before it is compared with the available amount: at a rate of 1.1, a
  // fee of 1,000 counts as 1,100. The splash state's table is used when there is one.
  if (state_->orderCurrency == QLatin1String("CNH")) {
    SplashState* splash = services_.splash ? services_.splash() : nullptr;
    fee *= splash
               ? calculation_fund::getOptionRate(splash->rateMaps, QStringLiteral("CNH"), QStringLiteral("BUY"))
               : calculation_fund::getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("BUY"));
  }
  // A fee exactly equal to the available amount goes on without a question.
  if (fee > state_->availableAmount) {
    Q_EMIT feeConfirmRequested(r);
    return;
  }
  continueOrder(r);
}

void BuildStoreLogic::continueOrder(const ReqBuildUnderlyingOrder& request) {
  // Tested again here because the confirmed fee question calls this method directly, without
  // passing through sure().
  if (sending_ || !services_.buildUnderlyingOrder) return;
  sending_ = true;
  const OutcomeSend outcome(this, RecordPlace::kOptionOrders, [this] { sending_ = false; });
  outcome.send([this, request, outcome](OutcomeSend::Unanswered unknown) {
    services_.buildUnderlyingOrder(this, request, bound([this](const BaseResponse&) {
                                     sending_ = false;
                                     Seams::toast().toast(Texts::tr(QStringLiteral("订单申请已提交!")));
                                     // Copied to a local first, because cancel() unregisters this
                                     // controller and its members must not be relied on
                                     // afterwards.
                                     const auto reload = services_.reloadInquiries;
                                     cancel();
                                     if (reload) reload();
                                   }),
                                   outcome.refused(), std::move(unknown));
  });
}

void BuildStoreLogic::cancel() {
  Q_EMIT closeRequested();
  // An owner of 0 means none was set, so there is nothing to unregister.
  if (owner_ != 0) ControllerRegistry::closeOwnedBy(owner_);
}
