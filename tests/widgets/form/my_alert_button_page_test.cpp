/*
 * Builds single form rows from an options struct and checks what their chooser box shows, how it
 * answers a tap and where it sits. chooser() fills the options and ties the tap callback to a
 * counter owned by the test, tap() drives the box, and the assertions read the box's look, shown
 * text, tooltip or font. Rows are shown before they are tapped or measured; the font size test
 * reads its rows without showing them.
 */
#include "widgets/form/my_alert_button_page.h"
#include "utils/translation/texts.h"
#include "widgets/form/chooser_box.h"
#include "widgets/widget_test_window.h"

#include <gtest/gtest.h>

namespace {

// Gives each role a colour of its own, so that a colour assertion tells which one was used. The
// callback keeps the bare pointer, so the counter must outlive the page.
MyAlertButtonOptions chooser(const QString& title, const QString& value, bool enabled, int* taps) {
  MyAlertButtonOptions options;
  options.title = title;
  options.value = value;
  options.enabled = enabled;
  options.titleColor = Qt::white;
  options.valueColor = Qt::yellow;
  options.hintColor = Qt::gray;
  options.borderColor = Qt::darkGray;
  options.onTap = [taps] { ++*taps; };
  return options;
}

TEST(MyAlertButtonPageTest, EmptyValueShowsTheHintInHintColour) {
  int taps = 0;
  MyAlertButtonPage page(chooser("银行", "", true, &taps));
  page.show();
  EXPECT_EQ(page.box()->look().text, Texts::tr("请选择"));
  EXPECT_EQ(page.box()->look().textColor, QColor(Qt::gray));
  tap(page.box());
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(page.box()->showsChevron());
}

TEST(MyAlertButtonPageTest, DisabledShowsNoArrowAndIgnoresTaps) {
  int taps = 0;
  MyAlertButtonPage page(chooser("银行", "中国银行", false, &taps));
  page.show();
  EXPECT_EQ(page.box()->look().textColor, QColor(Qt::yellow));
  tap(page.box());
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(page.box()->showsChevron());
}

TEST(MyAlertButtonPageTest, NoTitleMeansTheBoxStartsAfterTheLeadingSpace) {
  int taps = 0;
  auto window = makeTestWindow();
  auto* page = new MyAlertButtonPage(chooser("", "x", true, &taps), window.get());
  page->move(30, 40);
  page->show();
  drainEvents();
  EXPECT_EQ(page->titleLabel(), nullptr);
  // With the page at x = 30, a row without a title keeps 20 px before its box: x = 50 in the
  // window, y still 40.
  EXPECT_EQ(page->boxWindowPos(), QPoint(30 + 20, 40));
}

TEST(MyAlertButtonPageTest, LongValueIsCutWithAnEllipsis) {
  int taps = 0;
  MyAlertButtonOptions options = chooser("t", QString(80, QChar(u'长')), true, &taps);
  MyAlertButtonPage page(options);
  page.show();
  EXPECT_TRUE(page.box()->shownText().endsWith(QChar(0x2026)));
}

TEST(MyAlertButtonPageTest, OnlyACutValueIsWholeInTheTooltip) {
  int taps = 0;
  const QString bank = QStringLiteral("中国银行（香港）有限公司九龙分行营业部");
  MyAlertButtonPage page(chooser("t", bank, true, &taps));
  page.show();
  ChooserBox* box = page.box();
  EXPECT_EQ(box->toolTip(), bank);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(bank) + 100);  // room for the whole name
  EXPECT_EQ(box->shownText(), bank);
  EXPECT_EQ(box->toolTip(), QString());
  // Copied from the present look so that only the text differs. The box keeps the width just set,
  // which the 80 characters exceed.
  ChooserBox::Look shorter = box->look();
  shorter.text = QString(80, QChar(u'长'));  // a new value cut again
  box->setLook(shorter);
  EXPECT_EQ(box->toolTip(), shorter.text);
}

}  // namespace

// A row's look set again (after a language switch the order type's chooser
// is 13 px in English, 14 in Chinese) gives its box and title that size, as
// a row built with it has.
TEST(MyAlertButtonPageTest, ALookSetAgainTakesItsFontSize) {
  int taps = 0;
  MyAlertButtonOptions options = chooser("类型", "全部", true, &taps);
  options.fontSize = 14;
  MyAlertButtonPage page(options);
  options.fontSize = 13;
  page.setLook(options);
  const MyAlertButtonPage fresh(options);
  EXPECT_EQ(page.box()->font().pixelSize(), fresh.box()->font().pixelSize());
  EXPECT_EQ(page.titleLabel()->font().pixelSize(), fresh.titleLabel()->font().pixelSize());
  EXPECT_EQ(page.box()->font().pixelSize(), 13);
}
