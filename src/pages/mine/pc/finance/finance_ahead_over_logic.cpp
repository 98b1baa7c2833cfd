/*
 * Holds the two ticks of the signing dialog and sends the confirmation at most once at a time.
 * Ticks and the sending flag are announced through changed(), on which the view re-reads the
 * state. A confirmation passes the sending guard and the box-one check, then either succeeds,
 * firing RefreshFinanceRecord so that listeners can reload, or ends in the shared failure
 * callback. Both endings clear the flag before reporting to `done`.
 */
#include "pages/mine/pc/finance/finance_ahead_over_logic.h"

#include "pages/common/outcome_send.h"
#include "services/api/finance_api.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

FinanceAheadOverLogic::FinanceAheadOverLogic(qint64 applyId, LetterOpener openLetter)
    : state_(std::make_unique<FinanceAheadOverState>()), applyId_(applyId), openLetter_(std::move(openLetter)) {}

FinanceAheadOverLogic::~FinanceAheadOverLogic() = default;

void FinanceAheadOverLogic::getProtocolOne(bool ticked) {
  state_->protocolOne = ticked;
  Q_EMIT changed();
}

void FinanceAheadOverLogic::getProtocolTwo(bool ticked) {
  state_->protocolTwo = ticked;
  Q_EMIT changed();
}

void FinanceAheadOverLogic::signLevelRecordDetail() {
  FinanceApi::financeAgreementContent(this, OrderedJsonMap{{QStringLiteral("applyId"), applyId_}},
                                      bound([this](const FinanceStopBookModel& book) {
                                        if (openLetter_) openLetter_(book);
                                      }),
                                      bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void FinanceAheadOverLogic::confirmSignLevelRecord(FinanceDone done) {
  // Both early returns leave `done` uncalled; it hears only about a request that was really
  // started.
  if (sending_) return;
  if (!state_->protocolOne) return Seams::toast().toast(QStringLiteral("请确认融资提前终止书"));
  sending_ = true;
  Q_EMIT changed();
  // `defaultDraw` is 1 with box two ticked and 2 without, so an unticked box is sent explicitly.
  const OrderedJsonMap params{{QStringLiteral("applyId"), applyId_},
                              {QStringLiteral("defaultDraw"), state_->protocolTwo ? 1 : 2}};
  // The flag is cleared before `done` runs, so that the button can be pressed again after a
  // failure.
  const OutcomeSend outcome(this, RecordPlace::kFinancing, [this, done] {
    sending_ = false;
    Q_EMIT changed();
    if (done) done(false);
  });
  outcome.send([this, params, done, outcome](OutcomeSend::Unanswered unknown) {
    FinanceApi::confirmFinanceSign(this, params, bound([this, done](const QJsonValue&) {
                                     sending_ = false;
                                     Seams::toast().toast(Texts::tr(QStringLiteral("已确认融资终止")));
                                     EventBus::instance().fire(RefreshFinanceRecord());
                                     Q_EMIT changed();
                                     if (done) done(true);
                                   }),
                                   outcome.refused(), std::move(unknown));
  });
}
