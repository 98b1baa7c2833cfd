/*
 * Checks three image-and-title buttons for where a tap counts, which cursor they show and how
 * large they are. Callbacks count taps in a local variable of the test, so each check reads how
 * many taps got through. The market button is the special case: with a drop-down its tap area
 * shrinks to the arrow.
 */
#include "widgets/controls/qd_choose_market_btn.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"
#include "widgets/controls/qd_click_image_top_title_btn.h"
#include "widgets/widget_test_window.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The callback writes through taps, so the counter must outlive the button.
QDChooseMarketOptions market(bool dropDown, bool open, int* taps) {
  QDChooseMarketOptions options;
  options.title = "港股";
  options.textColor = Qt::gray;
  options.selectedTextColor = Qt::white;
  options.hasDropDown = dropDown;
  options.isDropDownOpen = open;
  options.onTap = [taps] { ++*taps; };
  return options;
}

TEST(QDChooseMarketBtnTest, WithADropDownOnlyTheArrowTaps) {
  auto window = makeTestWindow();
  int taps = 0;
  auto* button = new QDChooseMarketBtn(market(true, false, &taps), window.get());
  button->show();
  EXPECT_EQ(button->size(), QSize(150, 32));
  tap(button, button->titleRect().center());
  // The left end, at half of the 32 height; neither this nor the title may count.
  tap(button, QPoint(5, 16));
  EXPECT_EQ(taps, 0);
  tap(button, button->arrowRect().center());
  EXPECT_EQ(taps, 1);
  // The arrow sits 10 before the 1-wide separator at the right edge.
  EXPECT_EQ(button->arrowRect().right() + 1, 150 - 1 - 10);
  // right() is the last pixel inside the rectangle, hence the + 1 above: the arrow covers x 123 to
  // 138.
  EXPECT_EQ(button->arrowRect().width(), 16);
}

TEST(QDChooseMarketBtnTest, WithoutADropDownTheWholeButtonTaps) {
  auto window = makeTestWindow();
  int taps = 0;
  auto* button = new QDChooseMarketBtn(market(false, false, &taps), window.get());
  button->show();
  EXPECT_TRUE(button->arrowRect().isEmpty());
  tap(button, QPoint(5, 16));
  // Both ends are tapped, since without an arrow no part of the button may be dead.
  tap(button, QPoint(140, 16));
  EXPECT_EQ(taps, 2);
}

TEST(QDChooseMarketBtnTest, ArrowPointsUpWhileTheListIsOpen) {
  int taps = 0;
  // The picture's name follows from the options alone, so the button needs neither a window nor to
  // be shown.
  EXPECT_EQ(QDChooseMarketBtn(market(true, true, &taps)).arrowImage(),
            "assets/pc/images/quotationlist_icon_retract.png");
  EXPECT_EQ(QDChooseMarketBtn(market(true, false, &taps)).arrowImage(),
            "assets/pc/images/quotationlist_icon_dropdown.png");
}

TEST(QDClickImageAndTitleBtnTest, HandAndTapOnlyWithACallback) {
  auto window = makeTestWindow();
  QDClickImageAndTitleOptions inert;
  inert.title = "网络正常";
  inert.titleColor = Qt::white;
  auto* label = new QDClickImageAndTitleBtn(inert, window.get());
  label->show();
  EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor);
  tap(label);  // nothing to call: must not fail

  int taps = 0;
  // A copy that differs only in its callback, so the hand cursor and the tap can come from nothing
  // else.
  QDClickImageAndTitleOptions live = inert;
  live.onTap = [&taps] { ++taps; };
  auto* button = new QDClickImageAndTitleBtn(live, window.get());
  button->show();
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  // Lower limits only: the real size depends on the title and the font.
  EXPECT_GE(button->width(), 96);
  EXPECT_GE(button->height(), 30);
  tap(button);
  EXPECT_EQ(taps, 1);
}

TEST(QDClickImageTopTitleBtnTest, ColumnOfItsWidthThatTaps) {
  auto window = makeTestWindow();
  int taps = 0;
  QDClickImageTopTitleOptions options;
  options.title = "开户";
  options.onTap = [&taps] { ++taps; };
  auto* button = new QDClickImageTopTitleBtn(options, window.get());
  button->show();
  EXPECT_EQ(button->width(), 73);
  // No colour was set in the options, so this is the default one.
  EXPECT_EQ(button->titleLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF555555));
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  tap(button);
  EXPECT_EQ(taps, 1);
}

}  // namespace
