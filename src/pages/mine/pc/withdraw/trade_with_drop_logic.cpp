/*
 * Runs the withdrawal from the first reads to the sent request. onInit starts the account read,
 * the card query and the subscription to the card choice; a currency choice then asks for the
 * withdrawable amount. Replies write into the shared state and call update(), on which the page
 * redraws. tradeSubmitApply checks that state and either sends at once or passes the request on
 * for confirmation.
 */
#include "pages/mine/pc/withdraw/trade_with_drop_logic.h"

#include "pages/common/outcome_send.h"
#include "pages/mine/pc/money/money_currency.h"
#include "services/api/bank_card_api.h"
#include "services/api/golden_with_drop_api.h"
#include "services/bean/funds/req_bank_list.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

TradeWithDropLogic::Services TradeWithDropLogic::Services::real() {
  Services s;
  s.readTradeAccount = [](QObject* context, std::function<void(const DBUserTradeAccount&)> done) {
    DBManager::getInstance().getTradeAccount(DBUserTradeAccount::kSecuritiesType, context,
                                             [done](const DbResult<DBUserTradeAccount>& r) { done(r.value); });
  };
  return s;
}

TradeWithDropLogic::TradeWithDropLogic(Services services)
    : state_(std::make_unique<TradeWithDropState>()), services_(std::move(services)) {
  // A Services without this function gets the real one, so onInit can call it unchecked.
  if (!services_.readTradeAccount) services_.readTradeAccount = Services::real().readTradeAccount;
}

TradeWithDropLogic::~TradeWithDropLogic() { streamWithDrop_.cancel(); }

QString TradeWithDropLogic::currencyOf(int index) { return MoneyCurrency::codeOf(index); }

void TradeWithDropLogic::onInit() {
  // Until this reply arrives accountRead() is false and tradeSubmitApply does nothing.
  services_.readTradeAccount(this, bound([this](const DBUserTradeAccount& account) {
                               state_->account = account;
                               update();
                             }));
  getQueryUserBank();
  streamWithDrop_ = EventBus::instance().on<EventWithDropResult>(this, bound([this](const EventWithDropResult& e) {
                                                                   // The event holds a pointer, which may be null; such
                                                                   // an event changes nothing.
                                                                   if (e.card) chooseCard(*e.card);
                                                                 }));
}

void TradeWithDropLogic::getQueryUserBank() {
  ReqBankList request;
  request.type = QStringLiteral("2");
  BankCardApi::getBankCardList(this, request, bound([this](const QJsonValue& data) {
                                 const std::optional<QList<BankListModel>> cards = BankListModel::listWithTails(data);
                                 // An unreadable or empty reply leaves the list as it was.
                                 if (!cards || cards->isEmpty()) return;
                                 state_->cardList = *cards;
                                 update();
                               }),
                               bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

MoneyCents TradeWithDropLogic::limit() const {
  // Parses the text the user sees, so the check and the display agree to the cent. Text that does
  // not parse counts as 0, which refuses every positive amount.
  return MoneyCents::parse(state_->canWithDropText).value_or(MoneyCents());
}

void TradeWithDropLogic::getCashIndex(int index) {
  // The index must be stored first, as getWithDropMoney takes the currency from it.
  state_->cashIndex = index;
  getWithDropMoney();
  update();
}

void TradeWithDropLogic::getWithDropMoney() {
  // The last currency's figures never stand for this one.
  state_->model.reset();
  state_->canWithDropText = QStringLiteral("0.00");
  // HKD and then USD make queries 1 and 2; when the reply to 1 comes in, query_ is 2 and the reply
  // is dropped, failure message included.
  const quint64 query = ++query_;
  GoldenWithDropApi::queryCanCashMoney(this,
                                       OrderedJsonMap{{QStringLiteral("currency"), currencyOf(state_->cashIndex)}},
                                       bound([this, query](const FxCashModel& model) {
                                         if (query != query_) return;
                                         state_->model = model;
                                         // Model and text change together, here and in the reset
                                         // above; tradeSubmitApply relies on that.
                                         state_->canWithDropText = QDUtils::formatMoney(model.currentCash, 2);
                                         update();
                                       }),
                                       bound([this, query](const BaseResponse& failure) {
                                         if (query != query_) return;
                                         // The text stays "0.00" after a failure, so the limit
                                         // stays 0 until another currency choice succeeds.
                                         Seams::toast().toast(failure.msg);
                                       }));
}

void TradeWithDropLogic::withdrawAll() { moneyChanged(state_->canWithDropText); }

void TradeWithDropLogic::moneyChanged(const QString& text) {
  // An emptied field stays empty and does not go through the formatting.
  state_->amountText = text.isEmpty() ? text : QDUtils::formatMoney(text);
  update();
}

void TradeWithDropLogic::chooseCard(const BankListModel& card) {
  state_->card = card;
  Q_EMIT cardChosen();
  update();
}

void TradeWithDropLogic::tradeSubmitApply(std::function<void()> close,
                                          std::function<void(const CashFxRequest&)> confirm) {
  // Stops a second press while a request runs. It also guarantees that `account` holds a value
  // where the account number is read below.
  if (sending_ || !accountRead()) return;
  const auto refuse = [](const char* key) { Seams::toast().toast(Texts::tr(QString::fromUtf8(key))); };
  if (state_->cashIndex == 0) return refuse("请选择提现币种!");
  QString amount = state_->amountText;
  // The field shows separators: "1,234.50" becomes "1234.50" before it is parsed.
  amount.remove(QLatin1Char(','));
  if (amount.isEmpty()) return refuse("请输入提现金额");
  // "全部" may bring a negative amount past the field's filter.
  const std::optional<MoneyCents> cents = MoneyCents::parse(amount);
  if (!cents || *cents <= MoneyCents()) return refuse("提现金额需大于0!");
  // An amount equal to the limit passes, which "全部" needs: with 100.00 withdrawable, 100.00 goes
  // on and 100.01 is refused.
  if (*cents > limit()) return refuse("需小于当前可提现金额!");
  if (!state_->card) return refuse("请选择银行卡");
  const QString accountNo = state_->account->accountNo.value_or(QString());
  if (accountNo.isEmpty()) return refuse("您还没有开户");

  // The model is present here. Without one the shown amount is "0.00", the limit is 0 and the
  // positive amount was refused above.
  const CashFxRequest request{*state_->model, accountNo, *cents, state_->card->id, state_->cashIndex};
  if (request.model.interest == 0) return withdraw(request, std::move(close));
  if (confirm) confirm(request);
}

void TradeWithDropLogic::withdraw(const CashFxRequest& request, std::function<void()> close) {
  // Set before the request leaves; the update lets the page disable its button.
  sending_ = true;
  update();
  // Ends the attempt when the success reply below does not, so the user can submit again.
  const OutcomeSend outcome(this, RecordPlace::kWithdrawals, [this] {
    sending_ = false;
    update();
  });
  outcome.send([this, body = withDropRequestOf(request), close, outcome](OutcomeSend::Unanswered unknown) {
    GoldenWithDropApi::cash(this, body, bound([this, close](const BaseResponse&) {
                              sending_ = false;
                              Seams::toast().toast(Texts::tr(QStringLiteral("提交成功")));
                              if (close) close();
                            }),
                            outcome.refused(), std::move(unknown));
  });
}

ReqWithDrop withDropRequestOf(const CashFxRequest& request) {
  ReqWithDrop body;
  // The checks work in whole cents; the amount turns into a double only for the body.
  body.money = request.amount.toDouble();
  body.accountNo = request.accountNo;
  body.bankId = request.cardId;
  body.currency = TradeWithDropLogic::currencyOf(request.cashIndex);
  return body;
}
