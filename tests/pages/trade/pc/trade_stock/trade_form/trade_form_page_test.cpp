/*
 * Builds the buy and sell pages in a window and checks what they show and what mouse and keyboard
 * input does to the controllers behind them. A page is not handed its controller, which therefore
 * has to be registered before the page is built. Input changes the controller's state, and much of
 * the display follows through a coalescer, so tests run frame() before they read labels. Service
 * replies and pushes are still given by hand. The window owns the pages and takes them with it
 * when it is replaced.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_fixture.h"

#include "pages/main/frame_coalescer.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "pages/trade/pc/trade_stock/trade_widget/step_icon_button.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_qf_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_shares_view.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

// The forms as widgets: built offscreen over the recording controllers,
// driven by clicks and real key presses (through the main window's key
// handler), and drawn to a picture.
class TradeFormPageTest : public TradeFormFixture {
 protected:
  void SetUp() override {
    TradeFormFixture::SetUp();
    // With the default rate of 1 this buys 40,000 at 2.5; the expected counts below derive from
    // it.
    state->stockUnitAssetInfoWallet.fycash = 100000;
    window = std::make_unique<QWidget>();
    window->resize(620, 520);
  }
  // The window goes first, and its pages with it, while the stock list they were given a pointer
  // to and the rest of the fixture still exist.
  void TearDown() override {
    window.reset();
    TradeFormFixture::TearDown();
  }

  // The controller is started before the page that looks for it. The window is the page's parent,
  // so the returned pointer is good only until the window is reset or replaced.
  TradeBuyPage* buildBuy() {
    startBuy();
    auto* page = new TradeBuyPage(window.get(), &splash.stockListMaps);
    show(page);
    return page;
  }
  TradeSellPage* buildSell() {
    startSell();
    auto* page = new TradeSellPage(window.get(), &splash.stockListMaps);
    show(page);
    return page;
  }
  void show(QWidget* page) {
    page->resize(window->size());
    window->show();
    // Qt gives keyboard focus to widgets of the active window only, so the focus tests depend on
    // this.
    QApplication::setActiveWindow(window.get());
    frame();
  }
  // Lets one display frame pass. The first drain delivers what is already queued, the clock then
  // moves on by one coalescer interval, and the second drain delivers what that set off. Without
  // the advance a coalesced refresh would stay pending.
  void frame() {
    drainEvents();
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }
  // Saves a picture to the temporary directory for a person to look at; nothing compares it, and
  // the test does not depend on the save.
  static void look(QWidget* widget, const QString& name) {
    widget->grab().save(QDir::temp().filePath(QStringLiteral("trade-form-") + name + QStringLiteral(".png")));
  }

  std::unique_ptr<QWidget> window;
  const QString hk = QStringLiteral("00700_XHKG");
};

TEST_F(TradeFormPageTest, MeasurementsAndSideLooks) {
  TradeBuyPage* buy = buildBuy();
  EXPECT_EQ(buy->scrollArea()->width(), TradeFormPage::kColumnWidth);
  EXPECT_EQ(buy->book()->width(), 260);
  // The book starts one pixel to the right of the form's column, which leaves a line between them.
  EXPECT_EQ(buy->book()->x(), TradeFormPage::kColumnWidth + 1);
  ASSERT_NE(buy->submitButton(), nullptr);
  EXPECT_EQ(buy->submitButton()->size(), QSize(160, 26));
  EXPECT_EQ(buy->submitButton()->text(), "买入");
  // name() gives the colour as #rrggbb without the alpha byte, here #fb5b51, and the case is
  // ignored because a style sheet may spell it either way.
  EXPECT_TRUE(buy->submitButton()->styleSheet().contains(QColor::fromRgba(0xFFFB5B51).name(), Qt::CaseInsensitive));
  EXPECT_FALSE(buy->submitButton()->isDefault());
  EXPECT_EQ(buy->priceRow()->field()->width(), 160);
  EXPECT_EQ(buy->numRow()->field()->width(), 200);
  EXPECT_EQ(buy->priceRow()->field()->placeholderText(), "买入价");
  EXPECT_EQ(buy->numRow()->field()->placeholderText(), "买入量");
  EXPECT_EQ(buy->tradeTypeRow()->box()->width(), 200);
  EXPECT_FALSE(buy->tradeTypeRow()->box()->isEnabled()) << "no algorithmic orders for this user";
  EXPECT_EQ(buy->tradeTypeRow()->box()->shownText(), "限价单");
  EXPECT_EQ(buy->rowGaps(), QList<int>({24, 24, 24}));
  EXPECT_FALSE(buy->qfiiNotice()->isVisible());

  // A qifiState of 1 shows the notice, and the gaps between the rows shrink from 24 to 20 with it.
  MinChangeInfo qfii = rulesOf(100, 100);
  qfii.qifiState = 1;
  choose(buy->logic(), hk, qfii, 2.5);
  frame();
  EXPECT_TRUE(buy->qfiiNotice()->isVisible());
  EXPECT_EQ(buy->rowGaps(), QList<int>({20, 20, 20}));
  look(window.get(), QStringLiteral("buy"));

  // Replacing the window deletes the buy page, so buy must not be used from here on.
  window = std::make_unique<QWidget>();
  window->resize(620, 520);
  TradeSellPage* sell = buildSell();
  EXPECT_EQ(sell->submitButton()->text(), "卖出");
  EXPECT_TRUE(sell->submitButton()->styleSheet().contains(QColor::fromRgba(0xFF00BD9A).name(), Qt::CaseInsensitive));
  EXPECT_EQ(sell->priceRow()->field()->placeholderText(), "卖出价");
  EXPECT_EQ(sell->numRow()->field()->placeholderText(), "卖出量");
}

TEST_F(TradeFormPageTest, FigureTexts) {
  TradeBuyPage* buy = buildBuy();
  // A lot of 1 and a high limit keep rounding and capping out of the count: 100000 / 0.125 / 2.5 =
  // 320,000.
  choose(buy->logic(), hk, rulesOf(1, 1, 100000000, 0.125), 2.5);
  TradeBuyState* s = buy->logic()->state();
  buy->logic()->numberChange(QStringLiteral("3950"));
  frame();
  EXPECT_EQ(buy->countTitle()->text(), Texts::tr(QStringLiteral("可买股数")));
  EXPECT_EQ(buy->countValue()->text(), "320,000");
  EXPECT_EQ(buy->figureLine(0)->text(), "1,234.38 HKD");  // 3950 × 2.5 × 12.5 %
  EXPECT_EQ(buy->figureLine(1)->text(), "12.50%");
  EXPECT_EQ(buy->currencyLabel()->text(), "HKD");

  // A whole ratio is shown without decimals, 50%, while 12.5 above reads 12.50%.
  s->canBuyCount = 1234567;
  s->marginRatio = 50;
  s->depositAmount = 1234.5;
  // The state was written directly, past the controller, so the page has to be told that it is out
  // of date.
  buy->coalescer()->markDirty();
  frame();
  EXPECT_EQ(buy->countValue()->text(), "1,234,567");
  EXPECT_EQ(buy->figureLine(0)->text(), "1,234.50 HKD");
  EXPECT_EQ(buy->figureLine(1)->text(), "50%");

  // After an accepted order: empty fields and "0.00"; the ratio stays.
  submitAndConfirm(buy->logic());
  sent.last().handler(OrderReplyFrames::replyOf(0));
  frame();
  EXPECT_EQ(buy->priceRow()->field()->text(), "");
  EXPECT_EQ(buy->numRow()->field()->text(), "");
  EXPECT_EQ(buy->countValue()->text(), "0");
  EXPECT_EQ(buy->figureLine(0)->text(), "0.00 HKD");
  EXPECT_EQ(buy->figureLine(1)->text(), "50%");
}

TEST_F(TradeFormPageTest, SellShowsTheLendingQuantityOnlyToLendingUsers) {
  StockPositionInfo held;
  held.innerCode = hk;
  held.availableCount = 3000;
  state->positionMap.putIfAbsent(held);
  MinChangeInfo rules = rulesOf(100, 100);
  rules.kynum = 2000;
  // The total is 3000 + 2000 = 5,000 in both passes; the user's flag decides only whether the
  // lending part is named beside it.
  for (qint64 lending : {1, 0}) {
    SCOPED_TRACE(lending);
    state->dbUser.rqstate = lending;
    // A new window for each pass removes the page of the pass before; the flag is set by then, so
    // the new page is built with it.
    window = std::make_unique<QWidget>();
    window->resize(620, 520);
    TradeSellPage* sell = buildSell();
    choose(sell->logic(), hk, rules, 2.5);
    frame();
    EXPECT_EQ(sell->countTitle()->text(), Texts::tr(QStringLiteral("可卖股数")));
    EXPECT_EQ(sell->countValue()->text(), lending ? "5,000 (融券: 2,000)" : "5,000");
    // 100 × 2.5, with three decimals and two spaces before the currency, unlike the buy form's
    // figure.
    EXPECT_EQ(sell->figureLine(0)->text(), "250.000  HKD");
    if (lending) look(window.get(), QStringLiteral("sell"));
  }
}

TEST_F(TradeFormPageTest, NoButtonForAnOrganisationUserOrBeforeTheUserIsRead) {
  formUser.organUserType = -1;
  TradeBuyPage* buy = buildBuy();
  // The accessor gives null while the button may not be used, but the widget itself exists and is
  // hidden, so it is looked up by its object name.
  EXPECT_EQ(buy->submitButton(), nullptr);
  EXPECT_FALSE(buy->findChild<QPushButton*>(QStringLiteral("tradeFormSubmit"))->isVisible());
}

// The button shows as the stored user's rights say from the moment the
// user is read, not a frame later, and never while nothing would answer it.
TEST_F(TradeFormPageTest, TheButtonFollowsTheRightsAtOnceAndGoesWithItsController) {
  for (const qint64 organ : {1, -1}) {
    SCOPED_TRACE(organ);
    std::function<void(std::optional<DBUser>)> answer;
    TradeFormServices services = formServices();
    // Holds the callback back instead of answering, so the test decides when the user counts as
    // read.
    services.readUser = [&answer](QObject*, std::function<void(std::optional<DBUser>)> done) {
      answer = std::move(done);
    };
    // Registered by hand in place of startBuy(), because this controller needs the altered
    // services.
    ControllerRegistry::put(new TradeBuyLogic(new TradeBuyState(), services));
    window = std::make_unique<QWidget>();
    window->resize(620, 520);
    auto* buy = new TradeBuyPage(window.get(), &splash.stockListMaps);
    show(buy);
    QPushButton* button = buy->findChild<QPushButton*>(QStringLiteral("tradeFormSubmit"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible()) << "before the user is read";
    // Calling an empty std::function throws, so the test stops here if the page's controller never
    // asked for the user.
    ASSERT_TRUE(answer);
    formUser.organUserType = organ;
    answer(formUser);
    // Read without a frame() in between: the button may not wait for the coalescer. An
    // organUserType of 1 shows it, -1 keeps it hidden.
    EXPECT_EQ(button->isVisible(), organ != -1) << "at once, not a frame later";
    frame();
    EXPECT_EQ(button->isVisible(), organ != -1);

    // The session ends: the controller is closed and goes; the view may outlive it.
    ControllerRegistry::clear();
    // The page is still alive at this point; only the controller has been closed, and draining
    // runs what that has queued.
    drainEvents();
    EXPECT_FALSE(button->isVisible());
  }
}

TEST_F(TradeFormPageTest, ClicksAndTypingDriveTheController) {
  TradeBuyPage* buy = buildBuy();
  choose(buy->logic(), hk, rulesOf(100, 100), 2.5);
  frame();
  TradeBuyState* s = buy->logic()->state();
  EXPECT_EQ(buy->priceRow()->field()->text(), "2.500");
  EXPECT_EQ(buy->searchRow()->field()->text(), stock(hk)->name);
  EXPECT_TRUE(buy->searchRow()->suffixLabel()->isVisible());

  // Typing in the quantity field is written back with separators.
  buy->numRow()->field()->clear();
  // The keys arrive one by one and the text is regrouped on the way, so the caret has to stay
  // behind the last digit for 12,345 to come out in order.
  QTest::keyClicks(buy->numRow()->field(), QStringLiteral("12345"));
  EXPECT_EQ(buy->numRow()->field()->text(), "12,345");
  EXPECT_EQ(s->tradeNumVC->text(), "12,345");

  // The plus button steps the price by a tick.
  QTest::mouseClick(buy->priceRow()->plusButton(), Qt::LeftButton);
  EXPECT_EQ(buy->priceRow()->field()->text(), "2.510");

  // A fraction radio applies it.
  QTest::mouseClick(buy->fractions()->radios()[1], Qt::LeftButton);
  EXPECT_EQ(s->partIndex, 1);
  // 100000 / 2.51 is 39840; half of it, 19920, is cut to whole lots of 100.
  EXPECT_EQ(buy->numRow()->field()->text(), QString::fromLatin1("19,900"));  // 100000 / 2.51 / 2

  // A tap on an order-book level puts its price in.
  frame();
  // Row 4 of the book is the first ask, at 2.51. The click goes to the middle of the row's
  // rectangle, as the book is one widget without a child for each level.
  const QRect ask1 = buy->book()->rowRect(4);
  QTest::mouseClick(buy->book(), Qt::LeftButton, {}, ask1.center());
  EXPECT_EQ(s->tradePriceVC->text(), "2.510");

  // An edit of the code field takes the code away.
  QTest::keyClick(buy->searchRow()->field(), Qt::Key_A);
  frame();
  EXPECT_FALSE(s->showStockCode);
  EXPECT_FALSE(buy->searchRow()->suffixLabel()->isVisible());

  // The button submits.
  QTest::mouseClick(buy->submitButton(), Qt::LeftButton);
  // Editing the code text hid the code but did not drop the security, so the form can still be
  // submitted.
  EXPECT_EQ(confirms.size(), 1);
}

TEST_F(TradeFormPageTest, RealKeysWalkTheFieldsWithoutQtsOwnTabOrder) {
  // Sends real key events through the main window's handler. Without it Tab would be left to Qt's
  // own focus chain, which knows nothing of the form's order.
  logic->installKeyHandler();
  TradeBuyPage* buy = buildBuy();
  choose(buy->logic(), hk, rulesOf(100, 100), 2.5);
  frame();
  TradeBuyState* s = buy->logic()->state();
  QTest::mouseClick(buy->priceRow()->field(), Qt::LeftButton);
  // Focus changes arrive through the event loop, hence the wait before both the widget and its
  // focus node are checked.
  ASSERT_TRUE(waitUntil([&] { return buy->priceRow()->field()->hasFocus(); }));
  EXPECT_TRUE(s->tradePriceFocus->hasFocus());

  // The key goes to whichever widget has the focus at that moment, so each step relies on the one
  // before having arrived.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(waitUntil([&] { return buy->numRow()->field()->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(waitUntil([&] { return buy->fractions()->radios()[0]->hasFocus(); }));
  // Reaching the first fraction with Tab already applies it; no click or space is needed.
  EXPECT_EQ(s->partIndex, 0);

  // Return on a fraction submits once and puts the focus on the order type.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return buy->tradeTypeRow()->hasFocus(); }));
  // Exactly one dialog: a key handled by both the focused radio and the main window's handler
  // would open two.
  EXPECT_EQ(confirms.size(), 1);
}

TEST_F(TradeFormPageTest, ATapOnNothingFocusesTheForm) {
  TradeBuyPage* buy = buildBuy();
  QTest::mouseClick(buy->numRow()->field(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return buy->logic()->state()->tradeNumFocus->hasFocus(); }));
  // The label takes no input of its own, so a click on it moves the focus from the quantity field
  // to the page.
  QTest::mouseClick(buy->countTitle(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return buy->logic()->state()->pageFocus->hasFocus(); }));
  EXPECT_FALSE(buy->logic()->state()->tradeNumFocus->hasFocus());
}

TEST_F(TradeFormPageTest, AQuoteBurstRepaintsOnceAFrame) {
  TradeBuyPage* buy = buildBuy();
  choose(buy->logic(), hk, rulesOf(100, 100), 2.5);
  frame();
  // Building the page and taking the security have already caused refreshes, so only the increase
  // over these counts is checked.
  const int refreshes = buy->coalescer()->refreshCount();
  const int books = buy->bookRefreshes();
  // The remainder runs the price through seven values from 2.500 to 2.506, so each quote differs
  // from the one before and none can be skipped as unchanged.
  for (int i = 0; i < 1000; ++i) pushQuote(quote(hk, 2.5 + 0.001 * (i % 7), 0.1));
  frame();
  // No frame passes during the loop, so the thousand quotes fall into one refresh of the page and
  // one of the book.
  EXPECT_EQ(buy->coalescer()->refreshCount(), refreshes + 1);
  EXPECT_EQ(buy->bookRefreshes(), books + 1);
}
