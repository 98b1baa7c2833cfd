/*
 * Loads the ratios on offer with their warning and close-out lines, follows the user's choice and
 * submits it. The choice arrives over the event bus, while signals tell the page to open or close
 * the list, ask for confirmation or redraw. onInit() has to run before a choice can arrive, and
 * onClose() ends the subscription. A submission goes from getPortConfirm() through the page's
 * confirmation to submit().
 */
#include "pages/mine/pc/finance/contract_change_logic.h"

#include "pages/common/outcome_send.h"
#include "services/api/finance_api.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

ContractChangeLogic::ContractChangeLogic() : state_(std::make_unique<ContractChangeState>()) {}

ContractChangeLogic::~ContractChangeLogic() = default;

void ContractChangeLogic::onInit() {
  ports_ = EventBus::instance().on<EventFinancePortResult>(
      this, [this](const EventFinancePortResult& e) { choosePort(e.content); });
  // On failure the lists stay empty and only the message is shown.
  FinanceApi::getLFinanceConfigure(this, bound([this](const FinanceConfigureModel& model) {
                                     state_->levelRateList = model.levelRateList;
                                     state_->warnLineList = model.warnLineList;
                                     state_->closeLineList = model.closeLineList;
                                     Q_EMIT changed();
                                   }),
                                   bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void ContractChangeLogic::onClose() {
  beginClose();
  // The bus is shared, so a live subscription would let later choices still reach this controller.
  ports_.cancel();
}

void ContractChangeLogic::showPortChange() { Q_EMIT portListRequested(); }

void ContractChangeLogic::choosePort(const QString& content) {
  // The list closes first; changed() comes last, so the page reads the ratio and both its lines
  // together.
  Q_EMIT portListClosed();
  state_->ratioStr = content;
  // A ratio without line items shows "--", never the previous ratio's line.
  state_->warnLineStr = ConfigurationItems::firstContentOf(state_->warnLineList, content).value_or(QString());
  state_->closeLineStr = ConfigurationItems::firstContentOf(state_->closeLineList, content).value_or(QString());
  Q_EMIT changed();
}

void ContractChangeLogic::getPortConfirm() {
  if (state_->ratioStr.isEmpty()) return Seams::toast().toast(Texts::tr(QStringLiteral("请先选择融资比例")));
  Q_EMIT confirmRequested();
}

void ContractChangeLogic::submit(FinanceDone done) {
  // Checked again because the confirmation calls this separately from getPortConfirm(). A call
  // refused here does not run `done`.
  if (sending_ || state_->ratioStr.isEmpty()) return;
  sending_ = true;
  Q_EMIT changed();
  const OutcomeSend outcome(this, RecordPlace::kFinancing, [this, done] {
    sending_ = false;
    Q_EMIT changed();
    if (done) done(false);
  });
  // The ratio is copied now, so a later choice cannot alter what is sent.
  outcome.send([this, done, rate = state_->ratioStr, outcome](OutcomeSend::Unanswered unknown) {
    FinanceApi::submitFinanceWayAndProportion(this, OrderedJsonMap{{QStringLiteral("rate"), rate}},
                                              bound([this, done](const QJsonValue&) {
                                                sending_ = false;
                                                Seams::toast().toast(Texts::tr(QStringLiteral("融资比例变更申请成功")));
                                                EventBus::instance().fire(RefreshFinanceRecord());
                                                // Comes last, because it may close the dialog that
                                                // owns this controller.
                                                if (done) done(true);
                                              }),
                                              outcome.refused(), std::move(unknown));
  });
}
