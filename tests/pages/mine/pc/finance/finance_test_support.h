/*
 * Runs the financing records controller with dialog openers that only record what they were asked
 * to open. A test calls startRecords() first, because rowOf() and select() work on the controller
 * it stores in `records`. An opened dialog leaves its name in `opened`, its figures in `shownBook`
 * and its callback in `submitStop` or `acceptWay`, and the test calls that callback to play the
 * user's answer. Bus events are noted on the side, and book() reaches the broker's own contracts,
 * so both ends can be compared.
 */
#pragma once

#include "../mine_view_fixture.h"

#include "api_funds/finance_book.h"
#include "pages/mine/pc/finance/finance_record_logic.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"

#include <QList>

// The financing views and controllers against the in-process broker as
// user 46, whose seeded contracts are, in list order: 7046 "effect" (its
// stored application; last trading day days ahead), 7047 "effect" with
// renewal type 3 (later today), 7048 "stopCheck" (days ahead), 7049
// "stopSign" (in the past), 7050 "changeCheck", 7051 "stop".
class FinanceFixture : public MineViewFixture {
 protected:
  static inline const QString kRecords = QStringLiteral("FinanceAppAPI/userApplyRecord/queryRecord");
  static inline const QString kLastTradeDate = QStringLiteral("FinanceAppAPI/userApplyRecord/queryLastTradeDate");
  static inline const QString kStopDetail = QStringLiteral("FinanceAppAPI/userApplyRecord/queryStopLevelDetail");
  static inline const QString kStop = QStringLiteral("FinanceAppAPI/userApplyRecord/stopLevelRecord");
  static inline const QString kHisSign = QStringLiteral("FinanceAppAPI/userApplyRecord/queryHisSignRecord");
  static inline const QString kSignDetail = QStringLiteral("FinanceAppAPI/userApplyRecord/signLevelRecordDetail");
  static inline const QString kConfirmSign = QStringLiteral("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord");
  static inline const QString kConfigure = QStringLiteral("FinanceAppAPI/userApplyRecord/recordPullList");
  static inline const QString kSave = QStringLiteral("FinanceAppAPI/userApplyRecord/saveRecord");
  static inline const QString kChangeRate = QStringLiteral("FinanceAppAPI/userApplyRecord/changeContractRate");
  static inline const QString kRenew = QStringLiteral("FinanceAppAPI/userApplyRecord/renewalLevelRecord");
  static inline const QString kNoRemind = QStringLiteral("FinanceAppAPI/userApplyRecord/levelRecordNotRemind");

  void SetUp() override {
    MineViewFixture::SetUp();
    EventBus::instance().on<EventFinanceEffect>(&listener,
                                                [this](const EventFinanceEffect& e) { effects << e.recordId; });
    EventBus::instance().on<RefreshFinanceRecord>(&listener, [this](const RefreshFinanceRecord&) { ++refreshes; });
  }

  // Openers that only note what opened; the frozen check answers `frozen`.
  FinanceRecordOpeners recordingOpeners() {
    FinanceRecordOpeners o;
    // Answers before the opener returns and reads `frozen` at that moment, so a test may flip the
    // flag after the controller exists.
    o.isFrozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    o.stopApply = [this](const FinanceStopBookModel& figures, std::function<void(FinanceDone)> submit) {
      opened << QStringLiteral("stopApply");
      shownBook = figures;
      // Nothing is submitted until the test calls the kept function; opening the dialog again
      // replaces it.
      submitStop = std::move(submit);
    };
    o.letter = [this](const FinanceStopBookModel& book, bool closeOnTapOutside) {
      opened << QStringLiteral("letter");
      // Shares `shownBook` with stopApply, so the figures are those of whichever of the two opened
      // last.
      shownBook = book;
      letterClosesOnTap = closeOnTapOutside;
    };
    o.signing = [this](qint64 id) { opened << QStringLiteral("signing %1").arg(id); };
    o.ratioChange = [this](const FinanceRecordModel& r) { opened << QStringLiteral("ratio %1").arg(r.id); };
    o.expireWay = [this](const FinanceRecordModel& r, std::function<void(int)> accepted) {
      opened << QStringLiteral("expire %1").arg(r.id);
      acceptWay = std::move(accepted);
    };
    return o;
  }

  // Registers a records controller and waits for its first load.
  FinanceRecordLogic* startRecords() {
    // The openers hold a pointer to this fixture; MineRestFixture::TearDown clears the registry
    // while the fixture still exists.
    records = ControllerRegistry::put(new FinanceRecordLogic(new FinanceRecordState(), recordingOpeners()));
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // broker answering an empty list fails here.
    EXPECT_TRUE(waitUntil([&] { return !records->state()->modelList.isEmpty(); }));
    return records;
  }

  // Gives -1 for an id that is not in the loaded list; in the seeded order 7048 is row 2.
  int rowOf(qint64 id) const {
    const auto& list = records->state()->modelList;
    for (int i = 0; i < list.size(); ++i)
      if (list[i].id == id) return i;
    return -1;
  }

  // Selects contract `id` and waits for its last trading date when it asks one.
  void select(qint64 id) {
    // Counted before the click, or a request sent at once would already be included and the wait
    // would look for one more.
    const int before = calls(kLastTradeDate);
    records->onClickModel(rowOf(id));
    // Reads the status the click has just selected. The first wait ends when the broker has the
    // request, the second when the reply has reached the state.
    if (FinanceActionBar::needsTradeDate(records->state()->selectedStatus)) {
      EXPECT_TRUE(waitForCalls(kLastTradeDate, before + 1));
      EXPECT_TRUE(waitUntil([&] { return !records->state()->lastTradeDate.isEmpty(); }));
    }
  }

  FinanceBook& book() { return FinanceBook::of(broker()); }
  // Dereferences the contract found, so `id` has to be one of the user's contracts.
  QString statusOf(qint64 id) { return book().contract(kUser, id)->value("statusVal").toString(); }

  FinanceRecordLogic* records = nullptr;
  QObject listener;
  QList<qint64> effects;
  int refreshes = 0;
  bool frozen = false;
  QStringList opened;
  FinanceStopBookModel shownBook;
  bool letterClosesOnTap = false;
  // Empty until the stop dialog opens; calling it earlier throws std::bad_function_call.
  std::function<void(FinanceDone)> submitStop;
  std::function<void(int)> acceptWay;
};
