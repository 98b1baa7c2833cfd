/*
 * Holds the state of the online deposit, checks and sends the request, and finds out when the
 * money has arrived. Starting loads the USDT rate and the channels and subscribes to protocol
 * choices and asset pushes. Each input changes the state and asks the page for an update. After a
 * submit the reply's address is opened as the payment page, and the cash at that moment is kept as
 * a mark. Later asset pushes read the cash again, and a rise above the mark reports success and
 * closes the dialog.
 */
#include "pages/mine/pc/deposit/trade_online_startgolden/trade_online_start_golden_logic.h"

#include "services/api/golden_with_drop_api.h"
#include "services/api/trade_api.h"
#include "services/bean/funds/req_mine_online_start_golden.h"
#include "services/bean/trade/resp_unit_asset.h"
#include "utils/common/decimal_text.h"
#include "utils/common/web_address.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDebug>

namespace {

void refuseWith(const char* key) { Seams::toast().toast(Texts::tr(QString::fromUtf8(key))); }

// Undoes the thousands separators of the shown amount: "1,250" becomes "1250", which can be
// converted and sent.
QString digitsOf(const QString& amountText) { return QString(amountText).remove(QLatin1Char(',')); }

}  // namespace

TradeOnlineStartGoldenLogic::TradeOnlineStartGoldenLogic() : state_(std::make_unique<TradeOnlineStartGoldenState>()) {}

// Covers a controller that is destroyed without having been closed; after a regular close the
// streams are cancelled a second time here.
TradeOnlineStartGoldenLogic::~TradeOnlineStartGoldenLogic() {
  streamStartGolden_.cancel();
  streamAsset_.cancel();
}

void TradeOnlineStartGoldenLogic::onInit() {
  queryUSDTRate();
  queryChargeChannel();
  streamStartGolden_ = EventBus::instance().on<EventChargeProtoval>(
      this, bound([this](const EventChargeProtoval& e) { chooseProtocol(e.protocol); }));
  streamAsset_ = SocketPushes::on(this, SocketPushes::Push::kAssetRefresh, bound([this] { onAssetChange(); }));
}

void TradeOnlineStartGoldenLogic::onClose() {
  streamStartGolden_.cancel();
  streamAsset_.cancel();
}

// Passes on the cash of the first unit that matches and has an id other than 0. If none matches,
// `read` is not called at all, so callers must not count on an answer.
void TradeOnlineStartGoldenLogic::readDepositCash(std::function<void(double)> read) {
  TradeApi::getUnitAsset(
      this, bound([read = std::move(read)](const RespUnitAsset& reply) {
        // Every channel pays in CNY, which the account keeps in its CNH unit.
        for (const UnitAssetInfo& unit : reply.data)
          if (unit.unitid != 0 && (unit.currency == QLatin1String("CNH") || unit.currency == QLatin1String("CNY")))
            return read(unit.currentCash);
      }),
      false);
}

void TradeOnlineStartGoldenLogic::onPaymentOpened() {
  // Only the first opened payment page sets the mark. Submitting again keeps it, so a rise is
  // still measured from before the first payment.
  if (paymentOpened_) return;
  paymentOpened_ = true;
  readDepositCash([this](double cash) {
    cashAtPayment_ = cash;
    if (checkAfterReading_) checkPayment();
  });
}

void TradeOnlineStartGoldenLogic::onAssetChange() {
  if (!paymentOpened_) return;
  // A push can overtake the reading of the mark. It is remembered then, and the check runs as soon
  // as the mark is known, since without it there is nothing to compare with.
  if (!cashAtPayment_) {
    checkAfterReading_ = true;
    return;
  }
  checkPayment();
}

void TradeOnlineStartGoldenLogic::checkPayment() {
  // An order fill or a withdrawal's hold moves the assets too: only risen
  // cash is the payment.
  readDepositCash([this](double cash) {
    // With a mark of 1000, a reading of 1000 or 800 changes nothing and the next push checks
    // again, while 1500 reports the payment and closes. The mark is set by then, as both callers
    // make sure of it.
    if (cash <= *cashAtPayment_) return;
    Seams::toast().toast(Texts::tr(QStringLiteral("充值成功")));
    showStartGoldenCancel();
  });
}

void TradeOnlineStartGoldenLogic::queryUSDTRate() {
  GoldenWithDropApi::getUSDTRate(this, bound([this](const BaseResponse& reply) {
                                   // The rate may come as a number or as text such as "7.2".
                                   // Anything else leaves the stored rate as it was.
                                   bool ok = reply.data.isDouble();
                                   double rate = reply.data.toDouble();
                                   if (!ok && reply.data.isString()) rate = reply.data.toString().toDouble(&ok);
                                   if (ok) state_->usdtRate = rate;
                                 }));
}

void TradeOnlineStartGoldenLogic::queryChargeChannel() {
  GoldenWithDropApi::getChargeChannelList(
      this, bound([this](const RespChargeChannelList& reply) {
        // Replaced only on success, so a failed query keeps the channels already listed. Indexes
        // given to selectChannel() refer to this filtered list, not to the reply.
        state_->channelList.clear();
        for (const ChargeChannelInfo& channel : reply.data)
          if (channel.enable == 1) state_->channelList.append(channel);
        update();
      }),
      bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

QString TradeOnlineStartGoldenLogic::estimateText() const {
  return DecimalText::fixed(state_->estimateMoney, 2) + QStringLiteral(" CNY");
}

// Derives unit and estimate from the chosen channel. At a rate of 7.2 an amount of "1,000" gives
// 7.2 * 1000 = 7200. An empty amount leaves the estimate alone here, as moneyChanged() has already
// set it to 0.
void TradeOnlineStartGoldenLogic::recomputeEstimate() {
  if (isUsdt()) {
    state_->currencyUnit = QStringLiteral("USDT");
    const QString digits = digitsOf(state_->amountText);
    if (!digits.isEmpty()) state_->estimateMoney = state_->usdtRate * digits.toDouble();
  } else {
    state_->currencyUnit = QStringLiteral("CNY");
    state_->estimateMoney = 0;
  }
}

void TradeOnlineStartGoldenLogic::selectChannel(qsizetype index) {
  if (index < 0 || index >= state_->channelList.size()) return;
  state_->channelId = state_->channelList.at(index).id;
  // The unit and the estimate depend on the channel, so both have to follow before the page is
  // updated.
  recomputeEstimate();
  update();
}

void TradeOnlineStartGoldenLogic::moneyChanged(const QString& text) {
  if (text.isEmpty()) {
    state_->amountText.clear();
    state_->estimateMoney = 0;
  } else {
    state_->amountText = QDUtils::formatMoney(text);
  }
  recomputeEstimate();
  update();
}

void TradeOnlineStartGoldenLogic::chooseProtocol(const QString& protocol) {
  state_->protoval = protocol;
  // Lets the page take down the drop-down; the update after it shows the name in the field.
  Q_EMIT protocolChosen();
  update();
}

ReqMineOnlineStartGolden TradeOnlineStartGoldenLogic::request() const {
  return ReqMineOnlineStartGolden{state_->protoval, QStringLiteral("app"), digitsOf(state_->amountText),
                                  state_->channelId};
}

void TradeOnlineStartGoldenLogic::tradeStartGolden() {
  // Stops a second submit until the first has been answered. The checks below then run in order
  // and each returns with its own message, so the user sees one at a time and nothing is sent.
  if (sending_) return;
  if (state_->channelId == 0) return refuseWith("请选择充值方式!");
  if (isUsdt() && state_->protoval.isEmpty()) return refuseWith("请选择充值协议!");
  const ReqMineOnlineStartGolden body = request();
  if (body.money.isEmpty()) return refuseWith("请输入入金金额!");
  // Catches amounts made of zeros, such as "000", which are not empty but have no value.
  if (body.money.toDouble() == 0) return refuseWith("入金金额需大于0!");

  sending_ = true;
  update();
  GoldenWithDropApi::onlineGolden(this, body, bound([this](const BaseResponse& reply) {
                                    sending_ = false;
                                    // Gives an empty text when the reply holds something other
                                    // than a string.
                                    const QString address = reply.data.toString();
                                    // Only a web page goes to the browser; a failure to open stays silent.
                                    if (!WebAddress::isOpenable(address)) {
                                      qWarning().noquote() << "payment address refused: not a web address";
                                    } else if (!QDUtils::launchInWebViewOrVC(address).ok()) {
                                      qWarning().noquote() << "payment page not opened";
                                    } else {
                                      // The user is paying: the cash now is what the payment must raise.
                                      onPaymentOpened();
                                    }
                                    update();
                                  }),
                                  bound([this](const BaseResponse& failure) {
                                    sending_ = false;
                                    Seams::toast().toast(failure.msg);
                                    update();
                                  }));
}

void TradeOnlineStartGoldenLogic::showStartGoldenCancel() {
  // Reached from the title bar and from a detected payment, so a second call must not ask for
  // closing again.
  if (isClosed()) return;
  // The streams end before the page is told, so no push or protocol choice arrives while it
  // closes.
  onClose();
  beginClose();
  Q_EMIT closeRequested();
}

QDUtils::EditingValue TradeOnlineStartGoldenLogic::amountFilter(const QDUtils::EditingValue&,
                                                                const QDUtils::EditingValue& newValue) {
  QString kept;
  // The cut comes before the filtering, so characters that are dropped still count towards the
  // length. "1,250" becomes "1250", with the cursor at its end, position 4.
  for (const QChar c : newValue.text.left(kMaxAmountLength))
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) kept.append(c);
  return QDUtils::EditingValue{kept, kept.size()};
}
