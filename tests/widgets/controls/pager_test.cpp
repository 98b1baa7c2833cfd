/*
 * Drives the pager widget with real taps and checks three things together: the numbers shown, the
 * button marked current and the pages reported. A press moves the page, redraws the row and
 * reports; a position set by the owner only redraws. The fixture collects reports in one list for
 * the whole test.
 */
#include "widgets/controls/pager.h"
#include "utils/translation/texts.h"
#include "widgets/widget_test_window.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Three different colours, so a button drawn in the wrong one is noticed.
const QColor kCurrent = Qt::black;
const QColor kOther = Qt::white;
const QColor kIcon = Qt::gray;

class PagerTest : public ::testing::Test {
 protected:
  Pager* make(int page, int total) {
    // Replacing the window destroys the previous one together with its pager, so pointers from an
    // earlier make must not be used again.
    window = makeTestWindow(400, 60);
    auto* pager = new Pager(
        page, kCurrent, kOther, [this](int p) { reported << p; }, kIcon, total, window.get());
    pager->resize(400, 40);
    pager->show();
    drainEvents();
    return pager;
  }

  // Owns the pager, which is created as its child.
  std::unique_ptr<QWidget> window;
  QList<int> reported;
};

TEST_F(PagerTest, ShowsThePagesAroundTheCurrentOne) {
  struct Case {
    int page, total;
    QList<int> shown;
  };
  const Case cases[] = {{1, 10, {1, 2, 3}},   {5, 10, {5, 6, 7}}, {8, 10, {8, 9, 10}}, {9, 10, {8, 9, 10}},
                        {10, 10, {8, 9, 10}}, {1, 2, {1, 2}},     {1, 0, {}}};
  for (const Case& c : cases) {
    Pager* pager = make(c.page, c.total);
    EXPECT_EQ(pager->shownPages(), c.shown) << c.page << "/" << c.total;
  }
}

TEST_F(PagerTest, CurrentPageIsFilledAndDrawnInItsColour) {
  Pager* pager = make(5, 10);
  // ASSERT because the button is used right below and a null one would crash the test.
  ASSERT_TRUE(pager->numberButton(5));
  EXPECT_TRUE(pager->numberButton(5)->isCurrent());
  EXPECT_EQ(pager->numberButton(5)->color(), kCurrent);
  EXPECT_FALSE(pager->numberButton(6)->isCurrent());
  EXPECT_EQ(pager->numberButton(6)->color(), kOther);
  EXPECT_EQ(pager->arrow(PagerButton::Kind::First)->color(), kIcon);
  // The expected text goes through Texts::tr as well, so the check does not depend on the locale
  // in force.
  EXPECT_EQ(pager->arrow(PagerButton::Kind::Last)->toolTip(), Texts::tr("最后页"));
}

TEST_F(PagerTest, PressesMoveRedrawAndReportEvenWithoutChange) {
  Pager* pager = make(1, 4);
  tap(pager->arrow(PagerButton::Kind::Previous));  // stays on 1
  tap(pager->arrow(PagerButton::Kind::Last));
  // Page 4 of 4 cannot start the row, so the last three numbers are shown.
  EXPECT_EQ(pager->shownPages(), (QList<int>{2, 3, 4}));
  tap(pager->arrow(PagerButton::Kind::Next));  // stays on 4
  tap(pager->numberButton(2));
  EXPECT_TRUE(pager->numberButton(2)->isCurrent());
  tap(pager->arrow(PagerButton::Kind::First));
  // Five taps, five reports: the first 1 and the second 4 come from the taps that stayed where
  // they were.
  EXPECT_EQ(reported, (QList<int>{1, 4, 4, 2, 1}));
  EXPECT_EQ(pager->pageNum(), 1);
}

TEST_F(PagerTest, WithoutPagesNextAndLastReportPageOne) {
  Pager* pager = make(1, 0);
  tap(pager->arrow(PagerButton::Kind::Next));
  tap(pager->arrow(PagerButton::Kind::Last));
  EXPECT_EQ(reported, (QList<int>{1, 1}));
}

// A press renumbers the buttons in place: the pressed one is never deleted
// inside its own click handler, and the row keeps its buttons.
TEST_F(PagerTest, APressRenumbersTheSameButtons) {
  Pager* pager = make(1, 10);
  const QList<PagerButton*> before{pager->numberButton(1), pager->numberButton(2), pager->numberButton(3)};
  // A QPointer turns null when its button is deleted, so the check below never touches a dead
  // object.
  QPointer<PagerButton> pressed = pager->numberButton(3);
  tap(pressed);
  drainEvents();
  ASSERT_FALSE(pressed.isNull());
  EXPECT_EQ(pager->shownPages(), (QList<int>{3, 4, 5}));
  // Compared by place: the button that showed 1 now shows 3, and the pressed one, which showed 3,
  // now shows 5.
  EXPECT_EQ((QList<PagerButton*>{pager->numberButton(3), pager->numberButton(4), pager->numberButton(5)}), before);
  // The mark has moved to the first button, away from the one under the mouse.
  EXPECT_TRUE(pager->numberButton(3)->isCurrent());
  EXPECT_EQ(pager->numberButton(3)->color(), kCurrent);
  EXPECT_EQ(pager->numberButton(4)->color(), kOther);
  EXPECT_EQ(reported, QList<int>{3});
}

// The list's owner moves the pager (a reply, a smaller list): shown at once,
// reported to nobody.
TEST_F(PagerTest, APositionFromTheOwnerIsShownWithoutAReport) {
  Pager* pager = make(1, 10);
  pager->setPosition(9, 10);
  EXPECT_EQ(pager->shownPages(), (QList<int>{8, 9, 10}));
  EXPECT_TRUE(pager->numberButton(9)->isCurrent());
  // The total shrinks from 10 to 2 at the same time as the page moves, so the third number must
  // go.
  pager->setPosition(2, 2);
  EXPECT_EQ(pager->shownPages(), (QList<int>{1, 2}));
  EXPECT_TRUE(pager->numberButton(2)->isCurrent());
  EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PagerTest, AListGrowingFromTwoToTenPagesShowsThreeNumbersAgain) {
  Pager* pager = make(1, 2);
  EXPECT_EQ(pager->shownPages(), (QList<int>{1, 2}));
  pager->setTotalPages(10);
  EXPECT_EQ(pager->shownPages(), (QList<int>{1, 2, 3}));
}

}  // namespace
