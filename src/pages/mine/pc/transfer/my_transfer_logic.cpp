/*
 * Runs a transfer from the account list to the sent request, keeping what the dialog shows in one
 * state object. onInit() subscribes to account choices and loads the list; each choice of source
 * or currency clears the old figures and asks for new ones. subMit() checks the collected state,
 * then either sends the request or hands it to the penalty confirmation. Changes that the dialog
 * must redraw end in update(). `sending_` blocks a second submission, and `query_` separates the
 * current figures' answer from older ones.
 */
#include "pages/mine/pc/transfer/my_transfer_logic.h"

#include "pages/common/outcome_send.h"
#include "pages/main/main_logic.h"
#include "pages/mine/pc/money/money_currency.h"
#include "router/controller_registry.h"
#include "services/api/golden_with_drop_api.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

MyTransferLogic::Services MyTransferLogic::Services::real() {
  Services s;
  s.isStockLogin = [](QObject* context, std::function<void(bool)> done) {
    DBManager::getInstance().isStockLogin(context, [done](const DbResult<bool>& r) { done(r.value); });
  };
  s.userId = [](QObject* context, std::function<void(qint64)> done) {
    DBManager::getInstance().getUser(context, [done](const DbResult<DBUser>& r) { done(r.value.userId.value_or(0)); });
  };
  s.accountNo = [] {
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    // Without a main window controller or an account number the result is an empty string, so
    // callers need no null check.
    return main ? main->state()->stockTradeAccount.accountNo.value_or(QString()) : QString();
  };
  return s;
}

MyTransferLogic::MyTransferLogic(Services services)
    : state_(std::make_unique<MyTransferState>()), services_(std::move(services)) {
  // Services left empty are filled from the real ones, so a caller can replace just one. This has
  // to come before accountNo() is called below, as calling an empty std::function throws.
  const Services real = Services::real();
  if (!services_.isStockLogin) services_.isStockLogin = real.isStockLogin;
  if (!services_.userId) services_.userId = real.userId;
  if (!services_.accountNo) services_.accountNo = real.accountNo;
  state_->accountNo = services_.accountNo();
}

MyTransferLogic::~MyTransferLogic() { subscriptionPop_.cancel(); }

QString MyTransferLogic::currencyOf(int index) { return MoneyCurrency::codeOf(index); }

void MyTransferLogic::onInit() {
  // The event carries an account but not which chooser it is for; chooseAccount() takes that from
  // `popSource`.
  subscriptionPop_ =
      EventBus::instance().on<EventPopTransferResult>(this, bound([this](const EventPopTransferResult& e) {
                                                        if (e.account) chooseAccount(*e.account);
                                                      }));
  getListData();
}

void MyTransferLogic::getListData() {
  // Each request starts in the answer to the one before: login state, then user id, then the list.
  // Without a login nothing is asked and the account list stays as it is.
  services_.isStockLogin(this, bound([this](bool loggedIn) {
                           if (!loggedIn) return;
                           services_.userId(
                               this, bound([this](qint64 userId) {
                                 ReqAccountTransfer request;
                                 request.userid = QString::number(userId);
                                 GoldenWithDropApi::getTransferList(
                                     this, request, bound([this](const QJsonValue& data) {
                                       const std::optional<QList<AccountTransfer>> accounts =
                                           AccountTransfer::listFromJson(data);
                                       // An unreadable or empty answer leaves the present list
                                       // untouched and shows no message.
                                       if (!accounts || accounts->isEmpty()) return;
                                       state_->accounts = *accounts;
                                       update();
                                     }),
                                     bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
                               }));
                         }));
}

// Has to run before the pop-up opens, because the choice that follows is filed under this flag.
void MyTransferLogic::transferClick(bool source) { state_->popSource = source; }

void MyTransferLogic::chooseAccount(const AccountTransfer& account) {
  const QString shown = account.organCode + QStringLiteral("  ") + account.name;
  if (state_->popSource) {
    state_->sourceText = shown;
    state_->sourceId = account.id;
    // Only the source needs new figures: the transferable amount depends on the source account and
    // the currency, not on the receiving account.
    getWithDropMoney(account.id);
  } else {
    state_->targetText = shown;
    state_->targetId = account.id;
  }
  Q_EMIT accountChosen();
  update();
}

// The state must hold the new index before the query, which reads the currency from it. Without a
// source yet, the query only clears the figures.
void MyTransferLogic::getTransferIndex(int index) {
  state_->transferIndex = index;
  getWithDropMoney(state_->sourceId);
  update();
}

void MyTransferLogic::getWithDropMoney(const QString& accountId) {
  // The last choice's figures never stand for this one.
  state_->model.reset();
  state_->canTransferText = QStringLiteral("--");
  state_->limit = MoneyCents();
  // The number goes up even when no request follows, so an answer still under way for the previous
  // choice is dropped too. If CNH is asked as query 1 and USD as query 2, a late answer to 1 fails
  // the comparison with `query_` and changes nothing.
  const quint64 query = ++query_;
  if (accountId.isEmpty() || state_->transferIndex == 0) return;
  GoldenWithDropApi::queryCanCashMoney(this,
                                       OrderedJsonMap{{QStringLiteral("userid"), accountId},
                                                      {QStringLiteral("currency"), currencyOf(state_->transferIndex)}},
                                       bound([this, query](const FxCashModel& model) {
                                         if (query != query_) return;
                                         state_->model = model;
                                         state_->canTransferText = QDUtils::formatMoney(model.currentCash, 2);
                                         // The limit is taken from the displayed text, so the
                                         // check in subMit() uses the figure the customer sees. A
                                         // text that does not parse gives a limit of zero, which
                                         // refuses every positive amount.
                                         state_->limit =
                                             MoneyCents::parse(state_->canTransferText).value_or(MoneyCents());
                                         update();
                                       }),
                                       bound([this, query](const BaseResponse& failure) {
                                         if (query != query_) return;
                                         Seams::toast().toast(failure.msg);
                                       }));
}

void MyTransferLogic::changeMoneyValue(const QString& text) {
  // An emptied field stays empty instead of being formatted; subMit() relies on that to ask for an
  // amount.
  state_->moneyText = text.isEmpty() ? text : QDUtils::formatMoney(text);
  update();
}

// Needs no update(), since the page does not write the remark back to its field.
void MyTransferLogic::changeRemarkValue(const QString& text) { state_->remark = text; }

// The checks run in a fixed order and stop at the first failure with one message. The account and
// currency checks come before the amount, whose limit has meaning only once source and currency
// are chosen.
void MyTransferLogic::subMit(std::function<void()> close, std::function<void(const TransferFxRequest&)> confirm) {
  if (sending_) return;
  const MyTransferState& s = *state_;
  const auto refuse = [](const char* key) { Seams::toast().toast(Texts::tr(QString::fromUtf8(key))); };
  if (s.sourceText.isEmpty()) return refuse("请选择转出账号");
  if (s.targetText.isEmpty()) return refuse("请选择转入账号");
  if (s.transferIndex == 0) return refuse("请选择任意一种转出币种");
  // Two accounts may share a code and a name; their ids tell them apart.
  if (s.sourceText == s.targetText || s.sourceId == s.targetId) return refuse("转入转出账号不能相同");
  QString amount = s.moneyText;
  // The stored text is the formatted one, so its grouping commas are taken out before parsing.
  amount.remove(QLatin1Char(','));
  if (amount.isEmpty()) return refuse("请输入转账金额");
  const std::optional<MoneyCents> cents = MoneyCents::parse(amount);
  if (!cents || *cents <= MoneyCents()) return refuse("转账金额不能为0");
  // Both sides are whole cents, so an amount equal to the limit passes: 100.00 of 100.00 is
  // accepted, 100.01 is refused.
  if (*cents > s.limit) return refuse("转账金额不能多于参考可转金额");

  ReqAccountTransfer request;
  request.sourceid = s.sourceId;
  request.targetid = s.targetId;
  request.money = cents->toDouble();
  request.mark = s.remark;
  request.currency = currencyOf(s.transferIndex);
  // `model` has a value here: getWithDropMoney() clears it together with the limit, and only an
  // answer sets both, so a positive amount within the limit implies an answer.
  if (s.model->interest != 0) {
    // `sending_` stays false on this path, as nothing is sent from here; the confirmation receives
    // the figures, the request and the exact cents.
    if (confirm) confirm(TransferFxRequest{*s.model, request, *cents});
    return;
  }
  // Set before the request leaves, and update() lets the page disable its button at once.
  sending_ = true;
  update();
  const OutcomeSend outcome(this, RecordPlace::kTransfers, [this] {
    sending_ = false;
    update();
  });
  outcome.send([this, request, close, outcome](OutcomeSend::Unanswered unknown) {
    // The callback holds its own copy of `close`, since the answer arrives after subMit() has
    // returned. Refusals and unanswered requests go to the OutcomeSend handlers instead.
    GoldenWithDropApi::transferSubmit(this, request, bound([this, close](const QJsonValue&) {
                                        sending_ = false;
                                        Seams::toast().toast(Texts::tr(QStringLiteral("提交成功")));
                                        if (close) close();
                                      }),
                                      outcome.refused(), std::move(unknown));
  });
}
