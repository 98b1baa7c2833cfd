/*
 * Checks the controller of the trade history frame on its own, without widgets. The frame keeps a
 * date range, a search text and the index of the list in front; the tests change these and look at
 * what the recording services caught. Choosing a range or switching lists changes state only,
 * while query() and exportList() hand that state to the list of the current index. The expected
 * dates rest on the fixture's today being 2026-03-05.
 */
#include "pages/trade/pc/trade_stock/trade_history/trade_history_fixture.h"
#include "support/scoped_time_zone.h"
#include "utils/eventbus/trade_changes.h"
#include "widgets/dialog/date_range.h"

#include <QSignalSpy>

class TradeHistoryLogicTest : public TradeHistoryFixture {
 protected:
  void SetUp() override {
    TradeHistoryFixture::SetUp();
    frame = ControllerRegistry::put(new TradeHistoryLogic(recordingServices()));
  }
  TradeHistoryLogic* frame = nullptr;
};

TEST_F(TradeHistoryLogicTest, StartsOnTodayWithTheDealNotice) {
  EXPECT_EQ(frame->dateText(), "2026-03-05~2026-03-05");
  // The height is 26 only at the start: a switch back to list 0 sets 28, as the next test expects.
  EXPECT_EQ(frame->state()->noticeHeight, 26);
  EXPECT_EQ(frame->noticeKey(), "以下数据仅供参考，具体以结算单为准");
  EXPECT_EQ(frame->state()->listIndex, 0);
  EXPECT_TRUE(queries.isEmpty());
}

TEST_F(TradeHistoryLogicTest, SwitchSetsNoticeResetsDatesAndLoadsNothing) {
  struct Case {
    int type;
    double height;
    const char* notice;
  };
  const Case cases[] = {
      {1, 28, "以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准"},
      {2, 0, "以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准"},
      {0, 28, "以下数据仅供参考，具体以结算单为准"},
  };
  QSignalSpy pages(frame, &TradeHistoryLogic::pageChanged);
  for (const Case& c : cases) {
    // Moves the range off today first, since the reset made by the switch could not be seen
    // otherwise.
    ASSERT_TRUE(frame->updateTime(QDate(2026, 2, 10), QDate(2026, 2, 20)));
    frame->changeHistoryListType(c.type);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(frame->state()->noticeHeight, c.height);
    EXPECT_EQ(frame->noticeKey(), QString::fromUtf8(c.notice));
    EXPECT_EQ(frame->state()->historyListType, c.type);
    EXPECT_EQ(frame->dateText(), "2026-03-05~2026-03-05");
    // Taking the signal out of the spy leaves each round to read its own.
    EXPECT_EQ(pages.takeLast().at(0).toInt(), c.type);
  }
  EXPECT_TRUE(queries.isEmpty());
}

TEST_F(TradeHistoryLogicTest, RangesOfMoreThanThirtyWholeDaysAreRefused) {
  struct Case {
    QDate start, end;
    bool taken;
  };
  // The limit is on the difference between the dates: March 1 to 31 is 30 days and passes, March 1
  // to April 1 is 31 and does not. From February 1 it is 28 days to March 1, so March 3 is the
  // last end taken.
  const Case cases[] = {
      {QDate(2026, 3, 1), QDate(2026, 3, 31), true}, {QDate(2026, 3, 1), QDate(2026, 4, 1), false},
      {QDate(2026, 2, 1), QDate(2026, 3, 3), true},  // 30 days over a short month
      {QDate(2026, 2, 1), QDate(2026, 3, 4), false}, {QDate(2026, 3, 5), QDate(2026, 3, 5), true},
  };
  // Summer time starts on 2026-03-29 in London and 2026-03-08 in New York: a
  // range across it is still counted in calendar days.
  for (const char* zone : {"Asia/Shanghai", "Europe/London", "America/New_York"}) {
    ScopedTimeZone inZone(zone);
    for (const Case& c : cases) {
      SCOPED_TRACE(
          (QString::fromLatin1(zone) + u' ' + DateRange::text(c.start) + QStringLiteral("..") + DateRange::text(c.end))
              .toStdString());
      // A known range to fall back on: a refused one must leave it as it was.
      ASSERT_TRUE(frame->updateTime(QDate(2026, 1, 1), QDate(2026, 1, 2)));
      toast.texts.clear();
      EXPECT_EQ(frame->updateTime(c.start, c.end), c.taken);
      if (c.taken) {
        EXPECT_EQ(frame->dateText(), DateRange::text(c.start) + u'~' + DateRange::text(c.end));
        EXPECT_TRUE(toast.texts.isEmpty());
      } else {
        EXPECT_EQ(frame->dateText(), "2026-01-01~2026-01-02");
        EXPECT_EQ(toast.texts, QStringList{"时间跨度不能超过30天"});
      }
    }
  }
}

TEST_F(TradeHistoryLogicTest, PickerOpensOnTheStoredRangeOrTheLastWeek) {
  ASSERT_TRUE(frame->updateTime(QDate(2026, 2, 10), QDate(2026, 2, 20)));
  EXPECT_EQ(frame->pickerRange(), std::make_pair(QDate(2026, 2, 10), QDate(2026, 2, 20)));
  frame->state()->startDate.clear();
  // Without a start date the picker offers the seven days up to today, February 26 to March 5, and
  // the stored end of February 20 is not used.
  EXPECT_EQ(frame->pickerRange(), std::make_pair(QDate(2026, 2, 26), QDate(2026, 3, 5)));
  EXPECT_EQ(frame->dateText(), "请选择日期");
  // The first selectable day is the start of the month a year back, not 2025-03-05.
  EXPECT_EQ(DateRange::firstSelectable(DateRange::today()), QDate(2025, 3, 1));
}

TEST_F(TradeHistoryLogicTest, QueryHandsTheUntrimmedTextAndRangeToTheListInFrontOnly) {
  auto* deals = startList<OrderDealHistoryLogic>();
  auto* summary = startList<OrderHzRecordLogic>();
  auto* records = startList<OrderRecordHistoryLogic>();
  queries.clear();
  // The switch has to come before updateTime(), because it sets the range back to today.
  frame->changeHistoryListType(2);
  ASSERT_TRUE(frame->updateTime(QDate(2026, 3, 1), QDate(2026, 3, 10)));
  EXPECT_TRUE(queries.isEmpty());  // a chosen range reloads nothing
  frame->setSearchText(QStringLiteral(" 00700 "));
  QSignalSpy focus(frame, &TradeHistoryLogic::focusRequested);
  frame->query();
  EXPECT_EQ(focus.count(), 1);
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries[0].kind, "records");
  EXPECT_EQ(
      queries[0].body,
      R"({"cancel":1,"type":2,"startDate":"2026-03-01","endDate":"2026-03-10","codeOrname":" 00700 ","algoId":null})");
  EXPECT_TRUE(queries[0].loading);
  EXPECT_EQ(records->listState().searchText, " 00700 ");
  // The lists behind keep today's date, so a query must not write to them.
  EXPECT_EQ(deals->listState().startDate, "2026-03-05");
  EXPECT_EQ(summary->listState().startDate, "2026-03-05");
}

TEST_F(TradeHistoryLogicTest, ExportGoesToTheListOfTheIndex) {
  startList<OrderDealHistoryLogic>();
  startList<OrderHzRecordLogic>();
  frame->changeHistoryListType(1);
  ASSERT_TRUE(frame->updateTime(QDate(2026, 3, 1), QDate(2026, 3, 10)));
  frame->setSearchText(QStringLiteral("00700"));
  // No query() comes before this: the export has to take the range and text from the frame itself.
  frame->exportList();
  ASSERT_EQ(downloads.size(), 1);
  EXPECT_TRUE(downloads[0].address.contains(
      "FinanceAppAPI/trade/exportCengjiao?dateStart=2026-03-01&dateEnd=2026-03-10&codeOrName=00700&userid=42&"));
  EXPECT_EQ(saveAsked, QStringList{"导出|成交汇总_2026-03-01_2026-03-10.csv"});
}

TEST_F(TradeHistoryLogicTest, TabChangeFocusesTheFrameOnItsPage) {
  struct Case {
    bool algorithmOn;
    int page;
    bool focused;
  };
  const Case cases[] = {{false, 2, true}, {false, 3, false}, {true, 3, true}, {true, 2, false}};
  for (const Case& c : cases) {
    // Changed after the controller was built, so the controller must read the setting when the
    // page is announced. With it on, the history is page 3 instead of 2.
    algorithmOn = c.algorithmOn;
    QSignalSpy focus(frame, &TradeHistoryLogic::focusRequested);
    TradeChanges::announceListPage(c.page);
    drainEvents();
    EXPECT_EQ(focus.count(), c.focused ? 1 : 0) << c.algorithmOn << " page " << c.page;
  }
}
