/*
 * Tests the paging arithmetic without any widget, then a watcher over text fields. The pager state
 * turns a page and a total into a run of at most three numbers, and reports the resulting page
 * after each press.
 */
#include "widgets/controls/pager_state.h"
#include "widgets/controls/qd_text_field_change.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// end() is one past the last number, so page 5 of 10 runs from 5 to 8 and shows 5 to 7.
std::pair<int, int> shownRange(const PagerState& pager) { return {pager.start(), pager.end() - 1}; }

TEST(PagerStateTest, NumberRanges) {
  struct Case {
    int page, total, first, last;
  };
  // The run starts at the current page until that would pass the end: page 9 of 10 falls back to
  // 8.
  const Case cases[] = {{1, 10, 1, 3},   {5, 10, 5, 7}, {8, 10, 8, 10}, {9, 10, 8, 10},
                        {10, 10, 8, 10}, {1, 2, 1, 2},  {2, 2, 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(shownRange(PagerState(c.page, c.total)), std::make_pair(c.first, c.last)) << c.page << "/" << c.total;
  }
  PagerState none(1, 0);
  EXPECT_GT(none.start(), none.end() - 1);  // no number at all
}

TEST(PagerStateTest, PressesReportEvenAnUnchangedPage) {
  QList<int> reported;
  PagerState pager(1, 4, [&](int page) { reported << page; });
  pager.previous();
  pager.next();
  pager.last();
  pager.next();
  pager.go(2);
  pager.first();
  // The first 1 and the second 4 are presses that could not move.
  EXPECT_EQ(reported, (QList<int>{1, 2, 4, 4, 2, 1}));
}

TEST(PagerStateTest, NoPagesStaysOnPageOne) {
  QList<int> reported;
  PagerState pager(1, 0, [&](int page) { reported << page; });
  pager.next();
  pager.last();
  EXPECT_EQ(reported, (QList<int>{1, 1}));
}

TEST(PagerStateTest, GrowingListShowsThreeNumbersAgain) {
  PagerState pager(1, 2);
  EXPECT_EQ(pager.pagesView(), 2);
  pager.setTotalPages(10);
  EXPECT_EQ(shownRange(pager), std::make_pair(1, 3));
}

TEST(QDTextFieldChangeTest, FalseWhileAFieldHoldsOnlySpaces) {
  QLineEdit account, password;
  QList<bool> reports;
  QDTextFieldChange watcher({&account, &password}, [&](bool all) { reports << all; });
  watcher.init();
  account.setText("user");
  password.setText("   ");
  EXPECT_FALSE(watcher.checkAllEdit());
  password.setText(" x ");
  EXPECT_EQ(reports, (QList<bool>{false, false, true}));
  // With no fields there is nothing left empty, so the answer is true.
  EXPECT_TRUE(QDTextFieldChange({}, {}).checkAllEdit());
}

}  // namespace
