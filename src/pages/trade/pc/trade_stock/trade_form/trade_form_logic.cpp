/*
 * Runs an order form for one side, from choosing a security to handling the answer to an order. A
 * chosen security clears the old rules and prices, then the replies with new rules and a price
 * snapshot fill the shared state. Text signals and hooks let the subclass refresh its figures, and
 * rebuild() shows the result. Submitting starts a flight: frozen check, judging the fields,
 * confirmation, sending, answer. Replies compare the flight id or security they were asked for
 * with the present one, so that late ones are dropped. onInit() opens the subscriptions that
 * onClose() cancels.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_logic.h"

#include "common/fixed_colors.h"
#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/manager/buy_manager.h"
#include "pages/trade/pc/trade_stock/manager/form_numbers.h"
#include "pages/trade/pc/trade_stock/manager/order_judge.h"
#include "pages/trade/pc/trade_stock/manager/sell_manager.h"
#include "pages/trade/pc/trade_stock/order_answer.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "services/bean/common/base_response.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"
#include "services/bean/trade/req_algo_order.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/clock.h"
#include "utils/seams/loading_overlay.h"
#include "utils/seams/toast.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/texts.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>

namespace {

// Where a chooser's list opens: under its box (past the row's 20 indent and
// 80-wide title), just below the 26-high row.
constexpr int kChooserListLeft = 100;
constexpr int kChooserListTop = 26;
constexpr int kChooserListWide = 200;
constexpr int kChooserListNarrow = 100;
// Both heights allow 30 pixels a row: 4 * 30 = 120 and 2 * 30 = 60.
constexpr int kChooserFourRows = 120;
constexpr int kChooserTwoRows = 60;

// The trigger conditions as the server reads them, in the order of the form's list.
const QStringList& algoTriggerSigns() {
  // sendAlgoOrder() looks the sign up by conditionIndex, so index 1 sends ">=". Reordering this
  // list without the form's list would send a different condition from the one shown.
  static const QStringList signs = {QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                                    QStringLiteral("<=")};
  return signs;
}

QDateTime algoFormNow() { return QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs()); }

}  // namespace

TradeFormLogic::TradeFormLogic(Side side, TradeFormState* state, TradeFormServices services)
    : side_(side), state_(state), services_(std::move(services)) {
  // Every way the two texts change recomputes what is figured from them.
  connect(state_->tradePriceVC.get(), &TextController::textChanged, this, [this] { afterPrice(); });
  connect(state_->tradeNumVC.get(), &TextController::textChanged, this, [this] { afterQuantity(); });
}

TradeFormLogic::~TradeFormLogic() = default;

void TradeFormLogic::onInit() {
  initUser(false);
  streamMarket_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& quote) { handleMarket(quote); }));
  hotKeySubscription_ = MainNavigation::onKey(this, bound([this](const QKeyEvent& key) { handleKey(key); }));
  // The margin rate of a security changed: the rules again, the typed quantity kept.
  streamMarginRate_ = SocketPushes::on(this, SocketPushes::Push::kMarginRate, bound([this] {
                                         if (state_->stockInfo) getMinChange(false);
                                       }));
  // The switch decides whether an algorithm type may be chosen at all, so a change reads the user
  // again and puts the choosers back to their first entries.
  if (options_.followsAlgorithmSwitch)
    streamAlgorithmSwitch_ =
        TradeChanges::on(this, TradeChanges::Signal::kAlgorithmSwitch, bound([this] { initUser(true); }));
}

void TradeFormLogic::onClose() {
  beginClose();
  // A view that outlives its form hides what nothing would answer now.
  update();
  streamMarket_.cancel();
  hotKeySubscription_.cancel();
  streamMarginRate_.cancel();
  streamAlgorithmSwitch_.cancel();
  // The function is moved out before it runs, so the dialog's closed callback can reset
  // closeConfirm_ without destroying the function being executed.
  if (closeConfirm_) std::exchange(closeConfirm_, nullptr)();
}

// Reads the user and returns the form to a limit order, whatever type was chosen before. The other
// choosers go back to their first entries only when resetChoosers is set.
void TradeFormLogic::initUser(bool resetChoosers) {
  services_.readUser(this, bound([this, resetChoosers](std::optional<DBUser> user) {
                       state_->dbUser = std::move(user);
                       // A missing algorithm state counts as 2, which is off, and so does a
                       // missing user. Only 1 turns the algorithm types on.
                       state_->algorithmEnabled = state_->dbUser && state_->dbUser->algorithmState.value_or(2) == 1;
                       state_->tradeTypeIndex = 0;
                       if (resetChoosers) state_->priceIndex = state_->marketIndex = state_->conditionIndex = 0;
                       rebuild();
                       // The account is asked for after the user has arrived, so its reply cannot
                       // come before dbUser is set.
                       if (options_.readsTradeAccount) readTradeAccount();
                     }));
}

void TradeFormLogic::readTradeAccount() {
  services_.readTradeAccount(this, bound([this](const QString& accountNo) {
                               state_->accountNo = accountNo;
                               rebuild();
                             }));
}

// Decides whether the order button is there, and submit() asks it too, so the keyboard cannot
// order where the button is hidden. Without a user the answer is no. When the form's option or the
// customer configuration restricts organ users, organUserType must be present and other than -1: a
// missing value or -1 refuses, 0 allows.
bool TradeFormLogic::showsSubmit() const {
  if (!state_->dbUser) return false;
  if (!options_.organUserNeverOrders && !CustomerConfigManager::customerConfig().hideOrganUserTrade()) return true;
  const std::optional<qint64>& organ = state_->dbUser->organUserType;
  return organ && *organ != -1;
}

QColor TradeFormLogic::sideColor() const {
  return QColor::fromRgba(side_ == Side::Buy ? FixedColors::kBuyAction : FixedColors::kSellAction);
}

QString TradeFormLogic::submitTitle() const {
  return side_ == Side::Buy ? QStringLiteral("买入") : QStringLiteral("卖出");
}

// --- taking a security -----------------------------------------------------

void TradeFormLogic::clickStock(const QString& innerCode, const StockRef& stockInfo) {
  getStockData(stockInfo ? stockInfo : services_.universe(innerCode));
}

// Switches the form to another security. The argument serves only for its innerCode: the record
// kept in the state is the one the universe holds, and if there is none the form stays as it was
// and the user gets a toast.
void TradeFormLogic::getStockData(const StockRef& stock) {
  const StockRef record = stock ? services_.universe(stock->innerCode) : StockRef();
  if (!record) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请选择股票")));
    return;
  }
  state_->stockInfo = record;
  // Nothing of the previous security may serve the checks while the new one loads.
  state_->changeModel.reset();
  // Clearing the price sets off afterPrice() through the text signal. The rules are reset before
  // it, so the hook does not work out figures from the previous security's rules.
  state_->tradePriceVC->clear();
  state_->cfPriceVC->clear();
  // The trading window depends on the market, so an algorithm order needs new start and end times.
  // value() gives an empty text if the list is shorter than two.
  if (state_->tradeTypeIndex > 0) {
    const QStringList window = AlgoManager::onInitTimeArea(record->type);
    state_->startTime = window.value(0);
    state_->endTime = window.value(1);
  }
  getMinChange(true);
  if (side_ == Side::Sell && options_.sellRulesAgainBeforeSnapshot) getMinChange(true);
  const QString innerCode = record->innerCode;
  if (services_.subscribeQuote) services_.subscribeQuote(innerCode);
  services_.getStockTick(this, innerCode, record->businType(), bound([this, innerCode](const RespStockTick& reply) {
                           // The user may have chosen another security while the request ran. The
                           // captured code is compared with the present one, so a late snapshot
                           // cannot put its price into the wrong form.
                           if (state_->stockInfo && state_->stockInfo->innerCode == innerCode) applyTick(reply);
                         }),
                         bound([this, innerCode](const BaseResponse& error) {
                           if (state_->stockInfo && state_->stockInfo->innerCode == innerCode)
                             Seams::toast().toast(error.msg);
                         }));
  if (services_.onStockClick) services_.onStockClick(record);
}

// Asks for the trading rules of the present security. The figures are cleared and shown as cleared
// at once, so old ones do not stand while the request runs. changeModel is left alone here: when
// init is false, the checks go on with the former rules until the reply replaces them.
void TradeFormLogic::getMinChange(bool init) {
  resetFigures();
  rebuild();
  const StockRef record = state_->stockInfo;
  if (!record) return;
  // Set before the reply, since the price fields, the rival prices and the affordable quantity all
  // use this number of decimals.
  state_->scaleCount = record->priceDecimals();
  const QString innerCode = record->innerCode;
  services_.getMinChange(this, record->id, bound([this, innerCode, init](const MinChangeInfo& rules) {
                           if (state_->stockInfo && state_->stockInfo->innerCode == innerCode)
                             applyRulesReply(rules, init);
                         }),
                         bound([this, innerCode](const BaseResponse& error) {
                           if (state_->stockInfo && state_->stockInfo->innerCode == innerCode)
                             Seams::toast().toast(error.msg);
                         }));
}

void TradeFormLogic::applyRulesReply(const MinChangeInfo& rules, bool init) {
  // The rules go in before applyRules(), because the subclass reads changeModel there without
  // checking that it is set.
  state_->changeModel = rules;
  state_->currency = rules.currency;
  state_->isQfii = rules.qifiState != 0;
  // -1 marks no fraction as chosen, as the quantity it stood for may no longer fit the new rules.
  state_->partIndex = -1;
  applyRules(init);
  rebuild();
}

// Takes over a price snapshot. The caller has checked that stockInfo is set. The record is filled
// before initStockPrice(), which reads the last price and the ask levels from it.
void TradeFormLogic::applyTick(const RespStockTick& reply) {
  StockInfo& record = *state_->stockInfo;
  // The record is the universe's, shared by every page: only its own entries go in.
  for (const TickInfo& tick : reply.data)
    if (tick.ContractNo1 == record.innerCode) record.copySnapshot(tick);
  initStockPrice();
  Q_EMIT bookChanged();
  rebuild();
}

void TradeFormLogic::initStockPrice() {
  const StockInfo& record = *state_->stockInfo;
  const int scale = state_->scaleCount;
  const double last = record.lastPrice;
  // A last price of 0 means there is none, and the fields are left empty. Otherwise the text is
  // padded to the scale: 12.3 with three decimals becomes "12.300".
  const QString priceText = last != 0 ? QString::number(QDUtils::doubleToDouble(last, scale), 'f', scale) : QString();
  // Rules and snapshot may arrive in either order. Writing the price runs afterPrice(), which in
  // the buy form does without the affordable quantity while the rules are missing, and
  // applyRules() works it out when they come.
  state_->tradePriceVC->setText(priceText);
  state_->cfPriceVC->setText(priceText);
  // Both opposite prices are needed, so with fewer than two ask levels the last price stands in
  // for both.
  if (record.askPrices.size() < 2) {
    state_->rivalPrice1 = state_->rivalPrice2 = QDUtils::doubleToDouble(last, scale);
  } else {
    state_->rivalPrice1 = QDUtils::doubleToDouble(record.askPrices[0], scale);
    state_->rivalPrice2 = QDUtils::doubleToDouble(record.askPrices[1], scale);
  }
  state_->stockCodeVC->setText(record.name);
  state_->showStockCode = true;
  state_->stockCodeFocus->unfocus();
}

// A quote changes the shared record and the book but not the price field or the rival prices, so a
// typed price is not overwritten while the market moves.
void TradeFormLogic::handleMarket(const YsHqInfo& quote) {
  StockInfo* record = state_->stockInfo.get();
  if (!record || quote.contractNo1 != record->innerCode) return;
  record->copyLive(quote);
  Q_EMIT bookChanged();
  rebuild();
}

// --- edits, steps, fractions -------------------------------------------------

void TradeFormLogic::codeAndNameChange() {
  // After the first edit the flag is already off, and further keystrokes need no rebuild.
  if (!state_->showStockCode) return;
  state_->showStockCode = false;
  rebuild();
}

// Writing the text is enough, as its signal leads to afterPrice().
void TradeFormLogic::takeBookPrice(const QString& price) { state_->tradePriceVC->setText(price); }

// The judge gets a copy of the fields and answers with a new text, a notice or both. Without a new
// text the field keeps what it shows.
void TradeFormLogic::pricePlusOrReduce(bool up) {
  const CheckInput input = readForm();
  const StepResult step =
      side_ == Side::Buy ? BuyManager::buyPriceJudge(input, up) : SellManager::sellPriceJudge(input, up);
  if (step.field) state_->tradePriceVC->setText(step.field->text);
  OrderJudge::applyNotice(step);
  rebuild();
}

void TradeFormLogic::numberPlusOrReduce(bool up) {
  const CheckInput input = readForm();
  const StepResult step =
      side_ == Side::Buy ? BuyManager::buyNumberJudge(input, up) : SellManager::sellNumberJudge(input, up);
  if (step.field) state_->tradeNumVC->setText(step.field->text);
  OrderJudge::applyNotice(step);
  rebuild();
}

void TradeFormLogic::switchPartIndex(int index) {
  // The hand size comes from the rules, so no fraction can be worked out before they have arrived.
  if (!state_->changeModel) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请选择股票")));
    return;
  }
  if (index < 0 || index >= TradeFormState::kFractions) return;
  // In a buy form with 1000 affordable, index 1 gives 1000 / 2 = 500, taken to whole hands.
  state_->tradeNumVC->setText(TradeFormFigures::fractionQuantity(fractionBase(), index, state_->changeModel->handsnum));
  state_->partIndex = index;
  state_->partFocus[size_t(index)]->requestFocus();
  rebuild();
}

// Gathers the fields for the judges. input.rules points into the state's changeModel, so the
// result must be used at once and not kept past a change of security or rules. It is null while
// there are no rules.
CheckInput TradeFormLogic::readForm() const {
  CheckInput input;
  input.rules = state_->changeModel ? &*state_->changeModel : nullptr;
  input.priceText = state_->tradePriceVC->text();
  input.numText = state_->tradeNumVC->text();
  input.scaleCount = state_->scaleCount;
  input.priceIndex = state_->priceIndex;
  input.marketIndex = state_->marketIndex;
  input.rivalPrice1 = state_->rivalPrice1;
  input.rivalPrice2 = state_->rivalPrice2;
  input.tradeTypeIndex = state_->tradeTypeIndex;
  input.triggerPriceText = state_->cfPriceVC->text();
  input.startTime = state_->startTime;
  input.endTime = state_->endTime;
  input.marketType = state_->stockInfo ? state_->stockInfo->type : 0;
  // Last, so the subclass can add its own values, such as the buy form's affordable quantity.
  fillCheckInput(input);
  return input;
}

// --- keys --------------------------------------------------------------------

bool TradeFormLogic::focusInside() const {
  for (const FocusNode* node : state_->focusNodes())
    if (node->hasFocus()) return true;
  return false;
}

void TradeFormLogic::handleKey(const QKeyEvent& event) {
  // Keys come through the main navigation and not from a focused field, so a form without focus
  // must ignore them. Leaving out auto-repeat means that a held Return submits once and a held
  // arrow moves one step.
  if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || !focusInside()) return;
  switch (event.key()) {
    case Qt::Key_Tab: return configureFocus();
    case Qt::Key_Return: return enterKeyBoard();
    case Qt::Key_Up: return arrow(true);
    case Qt::Key_Down: return arrow(false);
    default: return;
  }
}

// Moves the focus one stop on: order type, security, price, quantity, the fractions in turn, then
// submit. A Trigger order stops at the trigger price before the price. Each branch returns as soon
// as it has moved the focus, because a later hasFocus() test would otherwise see the new stop and
// move on again.
void TradeFormLogic::configureFocus() {
  TradeFormState& s = *state_;
  if (s.tradeTypeFocus->hasFocus()) return s.stockCodeFocus->requestFocus();
  if (s.stockCodeFocus->hasFocus()) {
    if (s.tradeTypeIndex == kTrigger) return s.cfPriceFocus->requestFocus();
    // With priceIndex 1 the price comes from an opposite level, so there is nothing to type and
    // the price field is passed over.
    return (s.priceIndex == 1 ? s.tradeNumFocus : s.tradePriceFocus)->requestFocus();
  }
  if (s.cfPriceFocus->hasFocus()) return s.tradePriceFocus->requestFocus();
  if (s.tradePriceFocus->hasFocus()) return s.tradeNumFocus->requestFocus();
  if (s.tradeNumFocus->hasFocus()) {
    // switchPartIndex() also requests the focus, but not without rules. Asking here as well keeps
    // Tab moving when no security has been chosen.
    s.partFocus[0]->requestFocus();
    return switchPartIndex(0);
  }
  // The loop leaves out the last fraction, which has no next one: Tab there submits the order.
  for (int i = 0; i + 1 < TradeFormState::kFractions; ++i) {
    if (!s.partFocus[size_t(i)]->hasFocus()) continue;
    s.partFocus[size_t(i + 1)]->requestFocus();
    return switchPartIndex(i + 1);
  }
  if (s.partFocus[TradeFormState::kFractions - 1]->hasFocus()) {
    submit();
    restFocus()->requestFocus();
  }
}

void TradeFormLogic::enterKeyBoard() {
  if (state_->stockCodeFocus->hasFocus()) {
    // In the security field Return takes the first search result and does not submit. With no
    // results nothing is chosen.
    if (!state_->searchList.isEmpty()) getStockData(state_->searchList.first());
  } else {
    submit();
  }
  restFocus()->requestFocus();
}

FocusNode* TradeFormLogic::restFocus() const {
  return options_.restFocusOnPage ? state_->pageFocus.get() : state_->tradeTypeFocus.get();
}

void TradeFormLogic::arrow(bool up) {
  if (state_->tradeNumFocus->hasFocus()) return numberPlusOrReduce(up);
  if (state_->tradePriceFocus->hasFocus()) pricePlusOrReduce(up);
}

// --- submitting --------------------------------------------------------------

void TradeFormLogic::submit() {
  // One order at a time: while a flight is active, further presses are dropped until endFlight()
  // has run. Each path below must therefore reach endFlight(), or the form could not submit again.
  if (flight_.active || !showsSubmit()) return;
  // Each submission gets a new id. If flight 3 has ended and 4 is running, a callback that still
  // holds 3 does nothing.
  flight_ = Flight{true, flight_.id + 1, false};
  const quint64 id = flight_.id;
  services_.isFrozen(this, bound([this, id](bool frozen) {
                       if (flight_.id != id) return;
                       // The fields are read after the frozen reply, so the check covers what the
                       // form holds now and not what it held when the button was pressed.
                       const CheckInput input = readForm();
                       const auto refusal = side_ == Side::Buy ? BuyManager::buyOrderJudge(input, frozen)
                                                               : SellManager::sellOrderJudge(input, frozen);
                       if (!OrderJudge::pass(refusal)) return endFlight();
                       // Algorithm orders pass this check first and then one of their own in
                       // submitAlgo().
                       if (state_->tradeTypeIndex != 0) return submitAlgo();
                       openConfirm(dialogInfo(), &TradeFormLogic::sendLimitOrder);
                     }));
}

TradeDialogInfo TradeFormLogic::dialogInfo() const {
  const TradeFormState& s = *state_;
  TradeDialogInfo info;
  info.typeIndex = s.tradeTypeIndex;
  info.typeName = Texts::tr(s.tradeTypeList.value(s.tradeTypeIndex));
  const StockInfo* record = s.stockInfo.get();
  info.stockName = record ? record->name : QString();
  info.stockCode = record ? record->code : QStringLiteral("0");
  // The option passes the whole bracketed text to the translation. Without it the buy text
  // translates just the character between the brackets, while the sell text is the same either
  // way.
  if (options_.sideTextAsIs)
    info.sideText = Texts::tr(side_ == Side::Buy ? QStringLiteral("（买）") : QStringLiteral("（卖）"));
  else
    info.sideText = side_ == Side::Buy ? QStringLiteral("（") + Texts::tr(QStringLiteral("买")) + QStringLiteral("）")
                                       : Texts::tr(QStringLiteral("（卖）"));
  info.priceText = QDUtils::formatMoney(s.tradePriceVC->text(), s.scaleCount);
  info.numText = s.tradeNumVC->text();
  const FormNumbers::Quantity quantity = FormNumbers::quantity(s.tradeNumVC->text());
  // Uses endPrice(), so an order at an opposite level is valued at that level's price and not at
  // the typed one. 1,000 shares at 12.5 show 12500, and a quantity that does not fit counts as 0.
  const double amount = endPrice() * double(quantity.fits() ? quantity.value : 0);
  info.amountText = QDUtils::formatMoney(amount, s.scaleCount) + u' ' + s.currency + u' ';
  return info;
}

// The price an order is valued at. With priceIndex 1 it is an opposite level: marketIndex 0 takes
// rivalPrice1 and 1 takes rivalPrice2. Otherwise it is the typed price at the form's scale, or 0
// when the text is no number.
double TradeFormLogic::endPrice() const {
  const TradeFormState& s = *state_;
  if (s.priceIndex == 1) return s.marketIndex == 1 ? s.rivalPrice2 : s.rivalPrice1;
  return QDUtils::stringToDouble(s.tradePriceVC->text(), s.scaleCount).value_or(0);
}

// Shows the order and runs `send` if it is confirmed. The same dialog serves limit and algorithm
// orders, which differ in the member function passed in. Both callbacks hold the flight id, so a
// dialog left from an earlier submission cannot send or end a later one.
void TradeFormLogic::openConfirm(const TradeDialogInfo& info, void (TradeFormLogic::*send)(quint64)) {
  const quint64 id = flight_.id;
  closeConfirm_ = services_.confirm(info, sideColor(), bound([this, id, send] {
                                      if (flight_.id != id || flight_.confirmed) return;
                                      // Set before the dialog is closed, because closing runs the
                                      // other callback, which would take an unconfirmed flight for
                                      // a cancelled one and end it.
                                      flight_.confirmed = true;
                                      if (closeConfirm_) std::exchange(closeConfirm_, nullptr)();
                                      (this->*send)(id);
                                    }),
                                    bound([this, id] {
                                      // The dialog is gone, so the function that would close it is
                                      // dropped.
                                      closeConfirm_ = nullptr;
                                      // "取消" or the cross: the flow ends here.
                                      if (flight_.id == id && !flight_.confirmed) endFlight();
                                    }));
}

// Sends a confirmed limit order. The account data is looked up now, and the unit depends on the
// order's currency. If the user id is 0 or the unit or the security is missing, a toast says so
// and the flight ends without sending.
void TradeFormLogic::sendLimitOrder(quint64 id) {
  const TradeFormState& s = *state_;
  const qint64 userId = services_.userId();
  const std::optional<qint64> unitId = services_.unitId(s.currency);
  if (userId == 0 || !unitId || !s.stockInfo) {
    Seams::toast().toast(Texts::tr(QStringLiteral("账户信息未加载，请稍后再试")));
    return endFlight();
  }
  const FormNumbers::Quantity quantity = FormNumbers::quantity(s.tradeNumVC->text());
  StockOrderInfo order;
  order.stockId = s.stockInfo->id;
  order.orderQty = int(quantity.fits() ? quantity.value : 0);
  order.orderPrice = QDUtils::stringToDouble(s.tradePriceVC->text(), s.scaleCount).value_or(0);
  order.userId = userId;
  order.operatorNo = userId;
  order.unitId = *unitId;
  order.orderDirection = side_ == Side::Buy ? 1 : 2;
  order.priceType = 2;
  order.orderType = 5;
  // The overlay stays until the answer, so both ways through the callback below have to dismiss
  // it: directly when the form is gone, through answer() when it is still there.
  Seams::loadingOverlay().show();
  const StockRef ordered = s.stockInfo;
  // The services can name a context other than this form, so that the answer does not depend on
  // the form still being there.
  QObject* context = services_.replyContext ? services_.replyContext() : this;
  // QPointer turns null when the form is destroyed, which the callback tests before using it. The
  // reload function is copied because services_ goes away with the form.
  const auto answered = [form = QPointer<TradeFormLogic>(this), id, ordered,
                         reload = services_.reloadOpenOrders](const TradeReply& reply) {
    if (!form || form->isClosed()) {
      // The form is gone: the answer still lifts the overlay and is told,
      // and an open outcome still sends the customer to the open orders.
      const OrderAnswer outcome = OrderAnswer::of(reply);
      Seams::loadingOverlay().dismiss();
      Seams::toast().toast(outcome.orderText());
      if (outcome.unknown() && reload) reload();
      return;
    }
    // The security ordered is passed on, since the user may have chosen another one while waiting.
    if (form->flight_.id == id) form->answer(reply, ordered->innerCode);
    // After the answer: the watchlist request has a loading
    // indicator of its own, which must not lift the order's.
    form->addToWatchlist(ordered);
  };
  services_.send(StockOrderSendData(order), context, answered);
}

void TradeFormLogic::addToWatchlist(const StockRef& ordered) {
  // The request is made only when the services can tell that the security is not on the list yet.
  // After a limit order this runs whatever the answer was, after an algorithm order only once it
  // is accepted.
  if (services_.isOptional && !services_.isOptional(ordered->innerCode)) services_.addStockOptional(this, ordered->id);
}

// Ends the flight and tells the outcome. An accepted order empties the form, a refused one leaves
// the fields for correction, and an unknown one leaves them too and reloads the open orders.
void TradeFormLogic::answer(const TradeReply& reply, const QString& innerCode) {
  const OrderAnswer outcome = OrderAnswer::of(reply);
  Seams::loadingOverlay().dismiss();
  endFlight();
  Seams::toast().toast(outcome.orderText());
  if (outcome.unknown()) {
    // Never resent, never cleared: the open orders tell.
    if (services_.reloadOpenOrders) services_.reloadOpenOrders();
    return;
  }
  // The fields are cleared only if they still belong to the ordered security, so input for another
  // one is kept.
  if (outcome.accepted() && state_->stockInfo && state_->stockInfo->innerCode == innerCode) cleanData();
}

// The id stays, so that the next submission counts on from it and gets a different one.
void TradeFormLogic::endFlight() { flight_.active = false; }

// Empties the fields after an accepted order but keeps the security, its rules and the order type.
// Clearing the texts already brings the figures up to date through their signals, and
// afterAccepted() lets the subclass add to that before the rebuild.
void TradeFormLogic::cleanData() {
  TradeFormState& s = *state_;
  s.tradeNumVC->clear();
  s.tradePriceVC->clear();
  s.cfPriceVC->clear();
  s.partIndex = -1;
  s.priceIndex = s.marketIndex = s.conditionIndex = 0;
  afterAccepted();
  rebuild();
}

// --- algorithmic orders --------------------------------------------------------

void TradeFormLogic::choose(QObject* anchor, int width, int height, const QStringList& texts,
                            void (TradeFormLogic::*pick)(int)) {
  // Without a chooser service the lists do not open and the choices stay as they are.
  if (!services_.showChoices) return;
  services_.showChoices(anchor, QRect(kChooserListLeft, kChooserListTop, width, height), texts,
                        bound([this, pick](int index) { (this->*pick)(index); }));
}

void TradeFormLogic::selectTradeType(QObject* anchor) {
  if (!state_->algorithmEnabled) return;
  choose(anchor, kChooserListWide, kChooserFourRows, state_->tradeTypeList, &TradeFormLogic::chooseTradeType);
}

void TradeFormLogic::selectPriceType(QObject* anchor) {
  // Trigger orders are limit-priced only.
  if (state_->tradeTypeIndex == 0 || state_->tradeTypeIndex == kTrigger) return;
  choose(anchor, kChooserListWide, kChooserTwoRows, state_->priceTypeList, &TradeFormLogic::choosePriceType);
}

void TradeFormLogic::selectMarketType(QObject* anchor) {
  // The level matters only for an algorithm order priced at the opposite side.
  if (state_->tradeTypeIndex == 0 || state_->priceIndex == 0) return;
  choose(anchor, kChooserListWide, kChooserTwoRows, state_->marketTypeList, &TradeFormLogic::chooseMarketType);
}

void TradeFormLogic::selectConditionType(QObject* anchor) {
  if (state_->tradeTypeIndex != kTrigger) return;
  choose(anchor, kChooserListNarrow, kChooserFourRows, state_->conditionList, &TradeFormLogic::chooseConditionType);
}

void TradeFormLogic::chooseTradeType(int index) {
  TradeFormState& s = *state_;
  if (index < 0 || index >= s.tradeTypeList.size()) return;
  s.tradeTypeIndex = index;
  // Choices made for the former type may not suit the new one: a Trigger order has no opposite
  // price, so a priceIndex of 1 must not be carried over.
  s.priceIndex = s.marketIndex = s.conditionIndex = 0;
  // Without a security the A-share window serves until one is chosen, when getStockData() sets the
  // times again.
  initStartAndEndTime(s.stockInfo ? s.stockInfo->type : AlgoManager::kAShares);
  // The last reply to arrive wins; a failure keeps what there was.
  if (services_.queryAlgoConfig)
    services_.queryAlgoConfig(this, bound([this](const AlgoTimeInfo& info) { state_->algoTimeInfo = info; }));
  rebuild();
}

void TradeFormLogic::choosePriceType(int index) {
  if (index < 0 || index >= state_->priceTypeList.size()) return;
  state_->priceIndex = index;
  rebuild();
}

void TradeFormLogic::chooseMarketType(int index) {
  if (index < 0 || index >= state_->marketTypeList.size()) return;
  state_->marketIndex = index;
  rebuild();
}

void TradeFormLogic::chooseConditionType(int index) {
  if (index < 0 || index >= state_->conditionList.size()) return;
  state_->conditionIndex = index;
  rebuild();
}

void TradeFormLogic::initStartAndEndTime(qint64 marketType) {
  const QStringList window = AlgoManager::onInitTimeArea(marketType);
  state_->startTime = window.value(0);
  state_->endTime = window.value(1);
}

// Lets the user pick the start or the end time: 1 means the end, any other value the start. A
// stored time that cannot be read opens the picker at 00:00.
void TradeFormLogic::showTime(int which) {
  if (!services_.pickTime) return;
  const QDateTime shown = AlgoManager::parse(which == 1 ? state_->endTime : state_->startTime);
  services_.pickTime(shown.isValid() ? shown.time() : QTime(0, 0), bound([this, which](std::optional<QTime> time) {
                       // No time means that none was picked, and the stored one stays. A picked
                       // time is joined with the clock's current date below, since the picker
                       // gives no day.
                       if (!time) return;
                       // Start and end are compared by the checks at submission, not here.
                       const QString text = AlgoManager::dateString(QDateTime(algoFormNow().date(), *time));
                       (which == 1 ? state_->endTime : state_->startTime) = text;
                       rebuild();
                     }));
}

// Second round of checks for an algorithm order. The fields are read again and judged, then the
// number of partial orders is tested against the time window and the quantity, and only then does
// the confirmation open.
void TradeFormLogic::submitAlgo() {
  const TradeFormState& s = *state_;
  const CheckInput input = readForm();
  const std::optional<Refusal> refusal =
      side_ == Side::Buy ? BuyManager::buyAlgoJudge(input, algoFormNow()) : SellManager::sellAlgoJudge(input);
  if (!OrderJudge::pass(refusal) || !s.stockInfo) return endFlight();
  const FormNumbers::Quantity quantity = FormNumbers::quantity(s.tradeNumVC->text());
  const qint64 type = s.tradeTypeIndex;
  // Serves the other algorithm types as well as TWAP, with the type passed along to pick the rule.
  // A result that counts as false leads to the warning.
  if (!AlgoManager::getTWapSubOrdersNum(s.algoTimeInfo, s.endTime, s.startTime, s.stockInfo->type,
                                        quantity.fits() ? quantity.value : 0, type)) {
    // The flight stays active while the warning shows, so no second submission can start behind
    // it.
    const quint64 id = flight_.id;
    // The flow ends when the warning is gone: nothing is sent.
    services_.numWarn(AlgoManager::subOrderRule(s.algoTimeInfo, type).limit, bound([this, id] {
                        if (flight_.id == id) endFlight();
                      }));
    return;
  }
  openConfirm(algoDialogInfo(), &TradeFormLogic::sendAlgoOrder);
}

// Starts from the limit order's texts and replaces what differs. An opposite-level order shows the
// level's name in place of a price, while the amount keeps the figure worked out from endPrice().
// A typed price is shown as typed when buying and formatted when selling, and the trigger price is
// handled the same way.
TradeDialogInfo TradeFormLogic::algoDialogInfo() const {
  const TradeFormState& s = *state_;
  const bool buy = side_ == Side::Buy;
  TradeDialogInfo info = dialogInfo();
  if (s.priceIndex == 1)
    info.priceText = Texts::tr(s.marketTypeList.value(s.marketIndex));
  else
    info.priceText = buy ? s.tradePriceVC->text() : QDUtils::formatMoney(s.tradePriceVC->text(), s.scaleCount);
  if (buy) info.numText += Texts::tr(QStringLiteral("股"));
  if (s.tradeTypeIndex == kTrigger) {
    const QString condition = s.conditionList.value(s.conditionIndex);
    info.conditionText = buy ? Texts::tr(condition) : condition;
    info.triggerPriceText = buy ? s.cfPriceVC->text() : QDUtils::formatMoney(s.cfPriceVC->text(), s.scaleCount);
  }
  return info;
}

// Builds the request from the state and sends it. The reply comes in one of three ways, accepted,
// refused or unanswered, and each checks the flight id and ends the flight before anything else.
void TradeFormLogic::sendAlgoOrder(quint64 id) {
  const TradeFormState& s = *state_;
  if (!s.stockInfo) return endFlight();
  ReqAlgoOrder request;
  request.algoType = s.tradeTypeIndex;
  // The request's name carries the security's numeric id, not its name.
  request.name = QString::number(s.stockInfo->id);
  request.startTime = s.startTime;
  request.endTime = s.endTime;
  // The form counts from 0 and the request from 1: a limit price (0) is sent as 1, an opposite
  // price (1) as 2.
  request.priceType = s.priceIndex + 1;
  // For an opposite price the price field carries the level, "1" or "2", and not an amount.
  if (s.priceIndex == 1)
    request.price = s.marketIndex == 1 ? QStringLiteral("2") : QStringLiteral("1");
  else
    request.price = s.tradePriceVC->text();
  // The form writes separators, so "1,500" is sent as "1500".
  request.num = QString(s.tradeNumVC->text()).remove(u',');
  request.tradeType = side_ == Side::Buy ? 1 : 2;
  if (s.tradeTypeIndex == kTrigger) {
    request.trigger = algoTriggerSigns().value(s.conditionIndex);
    request.triggerPrice = s.cfPriceVC->text();
  }
  const StockRef ordered = s.stockInfo;
  services_.algoOrder(this, request, bound([this, id, ordered] {
                        if (flight_.id != id) return;
                        endFlight();
                        afterAlgoAccepted(ordered);
                      }),
                      bound([this, id](const BaseResponse& reply) {
                        if (flight_.id != id) return;
                        endFlight();
                        Seams::toast().toast(reply.msg);
                      }),
                      bound([this, id] {
                        if (flight_.id != id) return;
                        endFlight();
                        afterAlgoUnanswered();
                      }));
}

void TradeFormLogic::afterAlgoUnanswered() {
  // The broker may have taken it: never resent, never cleared; the lists tell.
  Seams::toast().toast(OrderAnswer::unknownText());
  // Announced here as well as after an acceptance, so that the algorithm list can show whether the
  // order got through.
  TradeChanges::announce(TradeChanges::Signal::kRefreshAlgorithmPage);
  if (services_.reloadOpenOrders) services_.reloadOpenOrders();
}

void TradeFormLogic::afterAlgoAccepted(const StockRef& ordered) {
  Seams::toast().toast(Texts::tr(QStringLiteral("算法单提交成功！")));
  // The fields are cleared only if the ordered security is still the chosen one. The watchlist and
  // the list refresh below concern the order itself and follow in either case.
  if (state_->stockInfo && state_->stockInfo->innerCode == ordered->innerCode) cleanData();
  addToWatchlist(ordered);
  TradeChanges::announce(TradeChanges::Signal::kRefreshAlgorithmPage);
}
