/*
 * Drives the buy and sell forms through the rows that algorithmic orders add. A tap on a chooser
 * is recorded in `choiceLists` instead of opening a real list; the test answers through the
 * recorded callback and then looks at the page and the controller's state. Times go the same way
 * through `timePicks`, and the last test alone uses the real list. Updates wait on a fake clock,
 * so frame() has to run before the page is read.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_fixture.h"

#include "pages/main/frame_coalescer.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_time_select.h"
#include "utils/eventbus/trade_changes.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QTest>

// The rows of algorithmic orders on the forms: built offscreen over the
// recording controllers, driven by taps and typing, drawn to pictures.
// The clock stands at 10:00:20 on 2026-03-05.
class TradeFormAlgoPageTest : public TradeFormFixture {
 protected:
  using Chooser = TradeFormPage::Chooser;

  // The base is set up first, since the clock, user and state changed here come from it. The
  // user's algorithm state is set before a page is built, and 1 lets the order type be chosen.
  void SetUp() override {
    TradeFormFixture::SetUp();
    // The start time of 10:03 and the date expected in the tests below belong to this reading;
    // change them together.
    clock.advanceTo(QDateTime(QDate(2026, 3, 5), QTime(10, 0, 20)).toMSecsSinceEpoch());
    formUser.algorithmState = 1;
    state->stockUnitAssetInfoWallet.fycash = 100000;
    window = std::make_unique<QWidget>();
    window->resize(620, 560);
  }
  // The window goes before the base is torn down, because the page in it was given the address of
  // the fixture's stock lists and works over its controllers.
  void TearDown() override {
    PopToastManager::instance().dismiss();
    window.reset();
    TradeFormFixture::TearDown();
  }

  template <class Page>
  Page* build() {
    // Chosen at compile time: any page type other than TradeBuyPage starts the sell controller.
    // The controller is started before its page is built.
    if constexpr (std::is_same_v<Page, TradeBuyPage>)
      startBuy();
    else
      startSell();
    auto* page = new Page(window.get(), &splash.stockListMaps);
    page->resize(window->size());
    window->show();
    // Qt gives keyboard focus only inside the active window, and the trigger field test types and
    // checks focus.
    QApplication::setActiveWindow(window.get());
    frame();
    return page;
  }
  // The first drain lets pending changes ask for a frame, the clock then moves one frame on, and
  // the second drain delivers what that set off.
  void frame() {
    drainEvents();
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }
  // The pictures are for looking at; no test depends on them being saved.
  static void look(QWidget* widget, const QString& name) {
    widget->grab().save(QDir::temp().filePath(QStringLiteral("trade-form-algo-") + name + QStringLiteral(".png")));
  }
  // Taps the chooser's box and answers the list it opened with `index`.
  void pick(TradeFormPage* page, Chooser which, int index) {
    // Counting from before the tap proves that this tap opened exactly one list. A failed ASSERT
    // leaves only pick(), so the calling test carries on.
    const qsizetype before = choiceLists.size();
    tapBox(page, which);
    ASSERT_EQ(choiceLists.size(), before + 1);
    EXPECT_EQ(choiceLists.last().anchor, page->chooser(which));
    choiceLists.last().onChoice(index);
    frame();
  }
  // Expects nothing itself, so it also serves choosers that must stay shut.
  void tapBox(TradeFormPage* page, Chooser which) {
    QTest::mouseClick(page->chooser(which)->box(), Qt::LeftButton);
    drainEvents();
  }
  static QString shown(TradeFormPage* page, Chooser which) { return page->chooser(which)->box()->shownText(); }
  // Asks whether the widget is hidden within its window, whatever the state of the window itself.
  static bool visible(QWidget* widget) { return widget->isVisibleTo(widget->window()); }

  std::unique_ptr<QWidget> window;
  const QString hk = QStringLiteral("00700_XHKG");
};

TEST_F(TradeFormAlgoPageTest, WithoutAlgorithmicTradingTheOrderTypeHasNoMarkUntilTheSwitch) {
  formUser.algorithmState = 2;
  TradeBuyPage* buy = build<TradeBuyPage>();
  EXPECT_FALSE(buy->tradeTypeRow()->box()->showsChevron());
  tapBox(buy, Chooser::TradeType);
  EXPECT_TRUE(choiceLists.isEmpty());

  formUser.algorithmState = 1;
  // The user's state is changed before the announcement, so whoever the signal wakes finds the new
  // value.
  announce(TradeChanges::Signal::kAlgorithmSwitch);
  frame();
  EXPECT_TRUE(buy->tradeTypeRow()->box()->showsChevron());
  pick(buy, Chooser::TradeType, 1);
  EXPECT_EQ(shown(buy, Chooser::TradeType), "TWAP");
}

// Walks one form through limit, TWAP, Trigger and back to limit, so each step also checks what the
// previous type left behind.
TEST_F(TradeFormAlgoPageTest, TheRowsFollowTheOrderType) {
  TradeBuyPage* buy = build<TradeBuyPage>();
  EXPECT_FALSE(visible(buy->timeRow()));
  EXPECT_FALSE(visible(buy->triggerRow()));
  EXPECT_FALSE(visible(buy->chooser(Chooser::PriceType)));
  EXPECT_EQ(buy->fractionGap(), 10);

  pick(buy, Chooser::TradeType, 1);
  EXPECT_TRUE(visible(buy->timeRow()));
  EXPECT_EQ(buy->timeRow()->startText(), "10:03");
  EXPECT_EQ(buy->timeRow()->endText(), "14:55");
  EXPECT_TRUE(visible(buy->chooser(Chooser::PriceType)));
  EXPECT_EQ(shown(buy, Chooser::PriceType), "限价");
  EXPECT_EQ(buy->chooser(Chooser::PriceType)->box()->width(), 200);
  EXPECT_TRUE(visible(buy->priceLine()));
  EXPECT_FALSE(visible(buy->triggerRow()));
  // Algorithmic types close the row gaps to 10 and drop the fraction gap to 0; the plain limit
  // order has gaps of 24 and 10.
  EXPECT_EQ(buy->rowGaps(), QList<int>({10, 10, 10}));
  EXPECT_EQ(buy->fractionGap(), 0);
  look(window.get(), QStringLiteral("twap"));

  // Price type 1 is the market price: the price line gives way to the chooser of market types.
  pick(buy, Chooser::PriceType, 1);
  EXPECT_FALSE(visible(buy->priceLine()));
  ASSERT_TRUE(visible(buy->chooser(Chooser::MarketType)));
  EXPECT_EQ(shown(buy, Chooser::MarketType), "对手一档");
  EXPECT_EQ(buy->chooser(Chooser::MarketType)->box()->width(), 200);
  pick(buy, Chooser::MarketType, 1);
  EXPECT_EQ(shown(buy, Chooser::MarketType), "对手二档");
  look(window.get(), QStringLiteral("twap-market"));

  // Trigger is chosen while the price type is still market. The type choice must reset it to
  // limit, because the Trigger's price type box does not open and the user could not change it
  // back.
  pick(buy, Chooser::TradeType, 3);
  EXPECT_TRUE(visible(buy->triggerRow()));
  EXPECT_EQ(shown(buy, Chooser::Condition), "大于");
  EXPECT_EQ(buy->chooser(Chooser::Condition)->box()->width(), 100);
  EXPECT_EQ(shown(buy, Chooser::PriceType), "限价");
  EXPECT_FALSE(buy->chooser(Chooser::PriceType)->box()->showsChevron());
  EXPECT_TRUE(visible(buy->priceLine())) << "the type choice put the price type back to limit";
  // Lists from earlier picks are still recorded, so the count is compared with this value instead
  // of with zero.
  const qsizetype lists = choiceLists.size();
  tapBox(buy, Chooser::PriceType);
  EXPECT_EQ(choiceLists.size(), lists) << "the Trigger's price type does not open";
  pick(buy, Chooser::Condition, 3);
  EXPECT_EQ(shown(buy, Chooser::Condition), "小于等于");
  look(window.get(), QStringLiteral("trigger"));

  pick(buy, Chooser::TradeType, 0);
  EXPECT_FALSE(visible(buy->timeRow()));
  EXPECT_FALSE(visible(buy->triggerRow()));
  EXPECT_FALSE(visible(buy->chooser(Chooser::PriceType)));
  EXPECT_EQ(buy->rowGaps(), QList<int>({24, 24, 24}));
  // The times outlive their hidden row: they stay in the state when the form returns to a limit
  // order.
  EXPECT_EQ(buy->logic()->state()->startTime, "2026-03-05 10:03") << "the window stays";
}

TEST_F(TradeFormAlgoPageTest, TheTriggerFieldTakesAPriceOfTheSecuritysDecimals) {
  TradeSellPage* sell = build<TradeSellPage>();
  // The last price, 2.5, fills the trigger field as "2.500".
  choose(sell->logic(), hk, rulesOf(100, 100), 2.5);
  pick(sell, Chooser::TradeType, 3);
  MyAlertFieldPage* trigger = sell->triggerPriceField();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->field()->width(), 90);
  EXPECT_EQ(trigger->field()->placeholderText(), "触发价");
  EXPECT_EQ(trigger->field()->text(), "2.500") << "the last price to begin with";
  // Selecting everything makes the typed keys replace the starting price instead of adding to it.
  trigger->field()->setFocus();
  trigger->field()->selectAll();
  QTest::keyClicks(trigger->field(), QStringLiteral("3.a4.56"));
  // The 2 in left(2 + decimals) stands for "3."; with three decimals "3.456" stays whole, with two
  // it becomes "3.45".
  const int decimals = sell->logic()->state()->scaleCount;
  // Letters and a second point refused, the decimals cut at the security's own.
  EXPECT_EQ(trigger->field()->text(), QStringLiteral("3.456").left(2 + decimals));
  EXPECT_EQ(sell->logic()->state()->cfPriceVC->text(), trigger->field()->text());
  EXPECT_TRUE(sell->logic()->state()->cfPriceFocus->hasFocus());
  // The other direction: text set by the controller reaches the field as it is, without padding to
  // "2.600".
  sell->logic()->state()->cfPriceVC->setText(QStringLiteral("2.6"));
  EXPECT_EQ(trigger->field()->text(), "2.6");
}

// The end is tapped first and changed to 11:20. The start must then still open on 10:03, which
// shows that the two times are kept apart.
TEST_F(TradeFormAlgoPageTest, ATapOnATimeOpensThePickerOnThatTime) {
  TradeBuyPage* buy = build<TradeBuyPage>();
  pick(buy, Chooser::TradeType, 2);
  TradeTimeSelect* row = buy->timeRow();
  QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->endBox().center());
  ASSERT_EQ(timePicks.size(), 1);
  EXPECT_EQ(timePicks[0].initial, QTime(14, 55));
  timePicks[0].done(QTime(11, 20));
  frame();
  EXPECT_EQ(row->endText(), "11:20");
  QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->startBox().center());
  ASSERT_EQ(timePicks.size(), 2);
  EXPECT_EQ(timePicks[1].initial, QTime(10, 3));
}

TEST_F(TradeFormAlgoPageTest, TheRealListOpensUnderTheChooserAtItsSize) {
  TradeBuyPage* buy = build<TradeBuyPage>();
  const TradeFormServices real = TradeFormServices::real();
  MyAlertButtonPage* row = buy->tradeTypeRow();
  // No row has the index -1, so finding it at the end means the callback never ran.
  int chosen = -1;
  real.showChoices(row, QRect(100, 26, 200, 120), {"限价单", "TWAP", "VWAP", "Trigger"},
                   [&chosen](int i) { chosen = i; });
  drainEvents();
  ASSERT_TRUE(PopToastManager::instance().isShowing());
  auto* list = window->findChild<AlgoSelectPop*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rowCount(), 4);
  const QPoint corner = row->mapTo(window.get(), QPoint(0, 0));
  // The rectangle is relative to the chooser, so the list's corner lies 100 px right of and 26 px
  // below the row's own.
  EXPECT_EQ(list->mapTo(window.get(), QPoint(0, 0)), corner + QPoint(100, 26));
  EXPECT_EQ(list->size(), QSize(200, 120));
  look(window.get(), QStringLiteral("type-list"));
  // Dismissing closes the list without choosing. It also happens before `chosen` goes out of
  // scope, which the callback holds by reference.
  PopToastManager::instance().dismiss();
  EXPECT_EQ(chosen, -1);
}
