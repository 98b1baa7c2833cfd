#include "widgets/controls/qd_tab_bar.h"
#include "widgets/widget_test_window.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

QDTabBarOptions tabs(int count, bool showLastDivider, QList<int>* taps) {
  QDTabBarOptions options;
  for (int i = 0; i < count; ++i) options.titles << QString("tab%1").arg(i);
  options.itemWidth = 90;
  options.height = 30;
  options.selectedIndex = 1;
  options.showLastDivider = showLastDivider;
  options.onTap = [taps](int index) { *taps << index; };
  return options;
}

TEST(QDTabBarTest, SeparatorsWithAndWithoutTheLastOne) {
  QList<int> taps;
  struct Case {
    bool showLast;
    int dividers;
    int stripWidth;
  };
  for (const Case& c : {Case{false, 2, 3 * 90 + 2}, Case{true, 3, 3 * 90 + 3}}) {
    QDTabBar bar(tabs(3, c.showLast, &taps));
    EXPECT_EQ(bar.dividerRects().size(), c.dividers);
    EXPECT_EQ(bar.strip()->width(), c.stripWidth);
    EXPECT_EQ(bar.dividerRects().first(), QRectF(90, 0, 1, 30));
  }
}

TEST(QDTabBarTest, PressReportsTheSegmentAlsoWhenSelected) {
  QList<int> taps;
  QDTabBar bar(tabs(3, false, &taps));
  bar.resize(400, 30);
  bar.show();
  tap(bar.strip(), QPoint(90 + 1 + 45, 15));
  tap(bar.strip(), QPoint(2 * 91 + 10, 15));
  tap(bar.strip(), QPoint(90, 15));  // on the separator: nothing
  EXPECT_EQ(taps, (QList<int>{1, 2}));
}

// New titles or a new width (a list changed, the window was resized) reshape
// the same row: the strip follows, the taps reach the new segments.
TEST(QDTabBarTest, NewTitlesAndWidthReshapeTheRowInPlace) {
  QList<int> taps;
  QDTabBar bar(tabs(3, false, &taps));
  bar.resize(600, 30);
  bar.show();
  QWidget* strip = bar.strip();
  bar.setTitles({"a", "b", "c", "d"}, 120);
  EXPECT_EQ(bar.strip(), strip);
  EXPECT_EQ(strip->width(), 4 * 120 + 3);
  EXPECT_EQ(bar.segmentRects().last(), QRectF(3 * 121, 0, 120, 30));
  tap(strip, QPoint(3 * 121 + 60, 15));
  EXPECT_EQ(taps, QList<int>{3});
  bar.setTitles({}, 120);
  EXPECT_EQ(bar.height(), 0);
}

TEST(QDTabBarTest, NoTitlesShowsNothing) {
  QList<int> taps;
  QDTabBar bar(tabs(0, true, &taps));
  EXPECT_EQ(bar.height(), 0);
  EXPECT_TRUE(bar.segmentRects().isEmpty());
}

// A title too long for its segment even at the smallest size a shrunk text
// takes is cut with "…" and shows whole on hover (it was drawn at 10 px,
// then cut without a way to read it); a title that fits shows none.
TEST(QDTabBarTest, ATitleTooLongForItsSegmentIsCutAndShowsWholeOnHover) {
  QList<int> taps;
  QDTabBarOptions options = tabs(2, false, &taps);
  const QString longTitle = QStringLiteral("Financing Application Records");
  options.titles = QStringList{QStringLiteral("1 min"), longTitle};
  options.itemWidth = 60;
  QDTabBar bar(options);
  bar.resize(200, 30);
  bar.show();
  const auto hover = [&bar](int segment) {
    const QPoint at = bar.segmentRects().at(segment).center().toPoint();
    QHelpEvent help(QEvent::ToolTip, at, bar.strip()->mapToGlobal(at));
    QApplication::sendEvent(bar.strip(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hover(0), QString());
  EXPECT_EQ(hover(1), longTitle);
  QToolTip::hideText();
}

}  // namespace
