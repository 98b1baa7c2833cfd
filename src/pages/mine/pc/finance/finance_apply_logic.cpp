/*
 * Runs the financing application from the stored account to the sent request. onInit() listens for
 * contracts in force, reads the account, and only then subscribes to the period and ratio picks
 * and loads the configuration. A known contract id leads to a record query; otherwise the picks
 * fill the state that submit() sends. `busy_` covers the whole span from the press through the
 * frozen check to the answer, and changed() tells the view to read the state again. onClose() ends
 * the subscriptions.
 */
#include "pages/mine/pc/finance/finance_apply_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/common/outcome_send.h"
#include "pages/main/main_logic.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "router/controller_registry.h"
#include "services/api/finance_api.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

FinanceApplyLogic::Services FinanceApplyLogic::Services::real() {
  Services s;
  s.readTradeAccount = [](QObject* context, std::function<void(const DBUserTradeAccount&)> done) {
    DBManager::getInstance().getTradeAccount(DBUserTradeAccount::kSecuritiesType, context,
                                             [done](const DbResult<DBUserTradeAccount>& r) { done(r.value); });
  };
  s.isFrozen = QDUtils::isFrozen;
  // Without a registered MainLogic this is 0; applyAllowed() refuses -1 alone.
  s.organUserType = [] {
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    return main ? main->state()->organUserType : 0;
  };
  // An empty number is what replyFinance() later refuses as having no account.
  s.accountNo = [] {
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    return main ? main->state()->stockTradeAccount.accountNo.value_or(QString()) : QString();
  };
  return s;
}

FinanceApplyLogic::FinanceApplyLogic(FinanceApplyState* state, Services services)
    : state_(state), services_(std::move(services)) {}

FinanceApplyLogic::~FinanceApplyLogic() = default;

qint64 FinanceApplyLogic::organUserType() const { return services_.organUserType ? services_.organUserType() : 0; }

QString FinanceApplyLogic::accountNo() const { return services_.accountNo ? services_.accountNo() : QString(); }

void FinanceApplyLogic::onInit() {
  popupWidth_ = CustomerConfigManager::customerConfig().hideUsdAccount() ? FinanceMetrics::kApplyPopupNoUsd
                                                                         : FinanceMetrics::kApplyPopupUsd;
  // Subscribed before the read: a contract named meanwhile is not missed.
  effects_ = EventBus::instance().on<EventFinanceEffect>(this, [this](const EventFinanceEffect& e) {
    // Until the account is read it is unknown whether it names a contract, so only the first id is
    // kept. With 42 arriving now, an account without an id later takes 42, while an account naming
    // 7 queries 7 and 42 is dropped.
    if (!readDone_) {
      if (!pendingEffect_) pendingEffect_ = e.recordId;
      return;
    }
    takeEffect(e.recordId);
  });
  const auto afterRead = bound([this](const DBUserTradeAccount& account) {
    // Set before anything else, so that effects from here on go straight to takeEffect().
    readDone_ = true;
    // 0 stands for no contract, which is what takeEffect() tests before it accepts an id.
    state_->applyId = account.applyId.value_or(0);
    if (state_->applyId > 0)
      queryFinanceRecord(state_->applyId);
    else if (pendingEffect_)
      takeEffect(*pendingEffect_);
    // Subscribed only now, so that picks cannot reach the state before the account has been read.
    periods_ = EventBus::instance().on<EventPopPeriodResult>(
        this, [this](const EventPopPeriodResult& e) { choosePeriod(e.content, e.id); });
    ratios_ = EventBus::instance().on<EventPopRatioResult>(
        this, [this](const EventPopRatioResult& e) { chooseRatio(e.content, e.id); });
    Q_EMIT changed();
    loadConfiguration();
  });
  // Without a reader the same path runs at once with an empty account, so the subscriptions and
  // the configuration still follow.
  if (services_.readTradeAccount)
    services_.readTradeAccount(this, afterRead);
  else
    afterRead(DBUserTradeAccount());
}

void FinanceApplyLogic::onClose() {
  beginClose();
  for (EventSubscription* s : {&effects_, &periods_, &ratios_}) s->cancel();
}

void FinanceApplyLogic::loadConfiguration() {
  FinanceApi::getLFinanceConfigure(this, bound([this](const FinanceConfigureModel& model) {
                                     state_->effectMonthList = model.effectMonthList;
                                     state_->levelRateList = model.levelRateList;
                                     state_->warnLineList = model.warnLineList;
                                     state_->closeLineList = model.closeLineList;
                                     Q_EMIT changed();
                                   }),
                                   bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void FinanceApplyLogic::takeEffect(qint64 id) {
  // Once: the first contract in force while the stored account names none.
  if (state_->applyId != 0) return;
  // Stored before the query, so a second event is turned away even while the first answer is
  // pending.
  state_->applyId = id;
  Q_EMIT changed();
  queryFinanceRecord(id);
}

void FinanceApplyLogic::queryFinanceRecord(qint64 id) {
  FinanceApi::getLFinanceList(this, OrderedJsonMap{{QStringLiteral("id"), id}},
                              bound([this](const QList<FinanceRecordModel>& records) {
                                state_->modelList = records;
                                Q_EMIT changed();
                              }),
                              false, bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

// Read-only has to stop the click here, since the view's fields keep their callbacks in that mode.
void FinanceApplyLogic::showPeriodList() {
  if (state_->readOnly()) return;
  Q_EMIT periodListRequested();
}

void FinanceApplyLogic::showRatioList() {
  if (state_->readOnly()) return;
  Q_EMIT ratioListRequested();
}

// `content` is the text shown, `id` is what submit() sends.
void FinanceApplyLogic::choosePeriod(const QString& content, const QString& id) {
  Q_EMIT listClosed();
  state_->periodStr = content;
  state_->periodId = id;
  Q_EMIT changed();
}

void FinanceApplyLogic::chooseRatio(const QString& content, const QString& id) {
  Q_EMIT listClosed();
  state_->ratioStr = content;
  state_->ratioId = id;
  // The lines are keyed by the ratio's text; the last match wins, and a
  // ratio without one shows "--" rather than the previous ratio's line.
  state_->warnLineStr = ConfigurationItems::lastContentOf(state_->warnLineList, content).value_or(QString());
  state_->closeLineStr = ConfigurationItems::lastContentOf(state_->closeLineList, content).value_or(QString());
  Q_EMIT changed();
}

void FinanceApplyLogic::replyFinance() {
  // A repeated press is dropped silently, as are presses in read-only mode or by a user kind of
  // -1.
  if (busy_ || state_->readOnly() || !applyAllowed()) return;
  busy_ = true;
  Q_EMIT changed();
  // Every refusal before sending must go through this, or `busy_` would stay set and block further
  // applications.
  const auto stop = [this] {
    busy_ = false;
    Q_EMIT changed();
  };
  // The frozen answer comes first and outranks missing input; of the others only the first missing
  // item is named, in the order period, ratio, account.
  const auto checked = bound([this, stop](bool frozen) {
    if (frozen) {
      stop();
      return QDUtils::showFreezeTips();
    }
    QString refusal;
    if (state_->periodStr.isEmpty())
      refusal = Texts::tr(QStringLiteral("请选择有效周期"));
    else if (state_->ratioStr.isEmpty())
      refusal = Texts::tr(QStringLiteral("请选择融资比例"));
    else if (accountNo().isEmpty())
      refusal = QStringLiteral("您还没有开户");
    if (!refusal.isEmpty()) {
      stop();
      return Seams::toast().toast(refusal);
    }
    // `busy_` stays set here and is cleared by the endings in submit().
    submit();
  });
  // Without a frozen check the user counts as not frozen and the input checks still run.
  if (services_.isFrozen)
    services_.isFrozen(this, checked);
  else
    checked(false);
}

void FinanceApplyLogic::submit() {
  const OrderedJsonMap params{{QStringLiteral("businessType"), QStringLiteral("3")},
                              {QStringLiteral("leverRate"), state_->ratioId},
                              {QStringLiteral("effectMonth"), state_->periodId},
                              {QStringLiteral("accountNo"), accountNo()}};
  // This callback releases `busy_`, and the picks stay as they are so that the user can apply
  // again.
  const OutcomeSend outcome(this, RecordPlace::kFinancing, [this] {
    busy_ = false;
    Q_EMIT changed();
  });
  outcome.send([this, params, outcome](OutcomeSend::Unanswered unknown) {
    FinanceApi::commitFinanceApply(this, params, bound([this](const BaseResponse&) {
                                     busy_ = false;
                                     Seams::toast().toast(Texts::tr(QStringLiteral("融资申请已提交")));
                                     EventBus::instance().fire(RefreshFinanceRecord());
                                     Q_EMIT changed();
                                   }),
                                   outcome.refused(), std::move(unknown));
  });
}
