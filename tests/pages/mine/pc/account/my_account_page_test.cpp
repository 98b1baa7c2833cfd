/*
 * Puts the account page in a window over the fixture's state and checks what its labels, buttons
 * and colours show. A test builds the page, writes figures into `state`, emits updateRequested
 * with the name of what changed, and lets a frame pass before it reads the widgets, because unit
 * figures are refreshed per frame and not per signal. build() has to come first, since the checks
 * go through the `page` it sets. The layout tests measure text with the font size a label was
 * fitted to, and so check real pixels, not just strings.
 */
#include "../mine_view_fixture.h"

#include "pages/main/frame_coalescer.h"
#include "pages/mine/pc/account/account_figures.h"
#include "pages/mine/pc/account/my_account_for_page.h"
#include "pages/mine/pc/account/my_account_logic.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/my_operation_page.h"
#include "pages/mine/pc/account/my_refresh_page.h"
#include "pages/mine/pc/account/my_title_show_page.h"
#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/account/shrink_to_fit_label.h"
#include "pages/mine/pc/account/wallet_cells.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "widgets/style/text_fitting.h"
#include "widgets/controls/qd_icon_button.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

class MyAccountPageTest : public MineViewFixture {
 protected:
  // Makes the page from the fixture's own `state`, so what a test writes there after build() still
  // reaches the page. Unless the caller brings an isFrozen, one is put in that answers false at
  // once, so an action that asks first gets its answer without a request.
  MyAccountPage* build(AccountOpeners openers = {}) {
    if (!openers.isFrozen) openers.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
    auto* logic = new MyAccountLogic(new MyAccountState(state), main, std::move(openers));
    page = new MyAccountPage(window.get(), logic);
    page->setFixedSize(960, 520);
    // isVisible() is true only for a widget whose ancestors are shown too, so the window has to be
    // up before a test asks which parts of the page can be seen.
    window->show();
    drainEvents();
    return page;
  }

  // Turns the page over to another kind of user. The account number and user id are the same for
  // each kind, so a difference on the page comes from the two arguments. The fields are written
  // before the signal, as the page reads them in answer to it.
  void userAccount(int loginType, qint64 organUserType) {
    state->loginType = StockLogin(loginType);
    state->organUserType = organUserType;
    state->dbUser.userId = 46;
    state->dbUser.realName = QStringLiteral("陈大文");
    state->dbUser.male = QStringLiteral("0");
    state->stockTradeAccount.accountNo = QStringLiteral("80001234");
    Q_EMIT main->updateRequested(QStringLiteral("UserAccount"));
    nextFrame();
  }

  // Defined further down, outside the unnamed namespace: a member function can only be defined in
  // a namespace that encloses its class. Being a protected member it can be called from the TEST_F
  // bodies, which are subclasses of this fixture.
  void expectWideFiguresApart(const char* locale);

  MyAccountPage* page = nullptr;
};

namespace {

using Action = MyAccountLogic::Action;

// One page goes through the five users in turn, so a row also checks that the state left by the
// row before is undone. After {2, 1} has muted deposit and withdraw, for example, {2, -1} must
// enable both again and open transfer as well.
TEST_F(MyAccountPageTest, WhatEachKindOfUserSees) {
  struct Case {
    int loginType;
    qint64 organUserType;
    bool noAccount;
    bool refresh;
    bool actions;
    bool notLoggedIn;
    // Read as enabled[a] beside Action(a) below, so the order here must stay that of the Action
    // enum.
    QList<bool> enabled;  // deposit, withdraw, exchange, transfer, statements
  };
  const Case cases[] = {
      {0, 0, true, false, false, false, {true, true, true, false, true}},
      {1, 0, false, false, false, true, {true, true, true, false, true}},
      {2, 0, false, true, true, false, {true, true, true, false, true}},
      {2, 1, false, true, true, false, {false, false, true, false, true}},
      {2, -1, false, true, true, false, {true, true, true, true, true}},
  };
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loginType " << c.loginType << ", organUserType " << c.organUserType);
    userAccount(c.loginType, c.organUserType);
    EXPECT_EQ(page->card()->showsNoAccount(), c.noAccount);
    EXPECT_EQ(page->header()->refreshButton()->isVisible(), c.refresh);
    EXPECT_EQ(page->actions()->button(Action::kDeposit)->isVisible(), c.actions);
    // With login type 0 the card shows that there is no account, so there are no account values to
    // compare; the buttons are still checked below.
    if (!c.noAccount) {
      EXPECT_EQ(page->card()->notLoggedIn()->isVisible(), c.notLoggedIn);
      EXPECT_EQ(page->card()->accountValue()->text(), QStringLiteral("80001234"));
      EXPECT_EQ(page->card()->userIdValue()->text(), QStringLiteral("46"));
    }
    const MineColors colors = MineColors::current();
    // Enabled state and colour are checked for hidden buttons too: isEnabled() does not depend on
    // visibility, so the rows for login types 0 and 1 count here as well.
    for (int a = 0; a < 5; ++a) {
      OutlineButton* b = page->actions()->button(Action(a));
      EXPECT_EQ(b->isEnabled(), c.enabled[a]) << a;
      EXPECT_EQ(b->shownColor(), c.enabled[a] ? colors.highlight : colors.highlightMuted) << a;
    }
  }
  render(page, QStringLiteral("overview"));
}

// User {2, 1} has deposit and transfer muted and exchange enabled. All three are pressed, so the
// single "hh" in the list shows both that the presses were really sent and that the muted two let
// none through.
TEST_F(MyAccountPageTest, MutedButtonsTakeNoPress) {
  QStringList opened;
  AccountOpeners o;
  o.deposit = [&opened] { opened << QStringLiteral("deposit"); };
  o.transfer = [&opened] { opened << QStringLiteral("transfer"); };
  o.hh = [&opened] { opened << QStringLiteral("hh"); };
  build(o);
  userAccount(2, 1);
  for (Action a : {Action::kDeposit, Action::kTransfer, Action::kExchange})
    QTest::mouseClick(page->actions()->button(a), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(opened, QStringList{"hh"});
}

// Only the HKD and wallet figures are filled in, each with levelnum 1. Column 0 is HKD; column 1,
// CNH, keeps its default level and so shows how a figure looks without one.
TEST_F(MyAccountPageTest, FiguresTheirSignsAndColours) {
  build();
  userAccount(2, 0);
  UnitAssetInfo& hkd = state->stockUnitAssetInfoHKD;
  hkd.currentCash = 40000;
  hkd.levelnum = 1;
  hkd.wccash = 1500;
  hkd.wtbzj = 200;
  hkd.holdyk = 1234.5;
  hkd.todayyk = -1234.5;
  hkd.totalyk = 0;
  UnitAssetInfo& wallet = state->stockUnitAssetInfoWallet;
  wallet.levelnum = 1;
  wallet.currentCash = 40000;
  wallet.wccash = 10000;
  wallet.riskRate = 0.25;
  Q_EMIT main->updateRequested(QStringLiteral("UnitAsset"));
  nextFrame();
  const MineColors colors = MineColors::current();
  MyTitleShowPage* columns = page->columns();
  EXPECT_EQ(columns->valueText(0, 0), QStringLiteral("40,000.00"));
  EXPECT_EQ(columns->valueColor(0, 0), colors.highlight);
  // Cell 3 is wccash less wtbzj: 1,500 - 200 = 1,300.
  EXPECT_EQ(columns->valueText(0, 3), QStringLiteral("1,300.00"));
  // The sign picks both the prefix and the colour: 1234.5 gets a plus and the gain colour, -1234.5
  // a minus and the loss colour, and 0 no sign and the plain text colour.
  EXPECT_EQ(columns->valueText(0, 4), QStringLiteral("+1,234.50"));
  EXPECT_EQ(columns->valueColor(0, 4), colors.gain);
  EXPECT_EQ(columns->valueText(0, 5), QStringLiteral("-1,234.50"));
  EXPECT_EQ(columns->valueColor(0, 5), colors.overviewLoss);
  EXPECT_EQ(columns->valueText(0, 6), QStringLiteral("0.00"));
  EXPECT_EQ(columns->valueColor(0, 6), colors.text);
  EXPECT_EQ(columns->valueText(1, 3), QStringLiteral("--"));  // CNH: no financing level
  EXPECT_EQ(page->card()->walletCells()->value(2)->text(), QStringLiteral("25.00%"));
  EXPECT_EQ(columns->cellLabel(0, 7)->toolTip(), QStringLiteral("总入金-总出金"));
  render(page, QStringLiteral("overview-figures"));
}

// Seven-figure signed amounts shrink into their cells instead of running
// into the next one ("+1,071,420.00+1,071,420.00").
TEST_F(MyAccountPageTest, LongSignedFiguresStayInsideTheirCells) {
  build();
  userAccount(2, 0);
  UnitAssetInfo& hkd = state->stockUnitAssetInfoHKD;
  hkd.levelnum = 1;
  hkd.holdyk = 1071420;
  hkd.todayyk = -1071420;
  hkd.totalyk = 1071420;
  Q_EMIT main->updateRequested(QStringLiteral("UnitAsset"));
  nextFrame();
  MyTitleShowPage* columns = page->columns();
  ASSERT_EQ(columns->valueText(0, 4), QStringLiteral("+1,071,420.00"));
  for (int cell = 4; cell <= 6; ++cell) {
    ShrinkToFitLabel* value = columns->value(0, cell);
    QFont font = value->font();
    // The size the text is drawn at comes from fittedPixels(), so the measuring font is a copy set
    // to that size. Measuring with the label's font() as it stands could give the width at another
    // size.
    font.setPixelSize(value->fittedPixels());
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(value->text()), value->width()) << cell;
    if (cell == 4) {  // cells 3 to 5 share a row
      // Both edges are mapped to `columns` first, because positions inside two labels can't be
      // compared directly. Cell 4 is the one with a neighbour to its right among the filled cells:
      // 5 ends its row and 6 begins the next.
      const int right = value->mapTo(columns, QPoint(value->width(), 0)).x();
      EXPECT_LE(right, columns->value(0, cell + 1)->mapTo(columns, QPoint(0, 0)).x()) << cell;
    }
  }
  render(page, QStringLiteral("overview-long-signed"));
}

}  // namespace

// Where a figure's drawn text ends, in `to`'s coordinates.
static int figureRight(ShrinkToFitLabel* value, QWidget* to) {
  // Measures shownText(), not text(), since a cut figure ends where its shortened form ends. The
  // width is counted from the label's left edge, so the result holds for left-aligned text.
  QFont font = value->font();
  font.setPixelSize(value->fittedPixels());
  return value->mapTo(to, QPoint(QFontMetrics(font).horizontalAdvance(value->shownText()), 0)).x();
}

// Ten-figure amounts, losses and a short position's negative value, at the
// overview's least width (a 620- or 1024-px window), in each language:
// figures side by side keep the gap that keeps them apart ("1,274,259.99"
// 2 px from "-547,400.00" read as a subtraction), shrunk no further than
// 12 px and cut only with the whole figure on hover; a wallet figure never
// runs into the next cell's label.
void MyAccountPageTest::expectWideFiguresApart(const char* locale) {
  // The locale is set before build(), so that the page's labels are made in that language and take
  // the width they have in it.
  Texts::setLocale(QString::fromLatin1(locale));
  build();
  page->setFixedSize(MineMetrics::kOverviewLeastWidth, MineMetrics::kUpperRowHeight);
  userAccount(2, 0);
  for (UnitAssetInfo* unit : {&state->stockUnitAssetInfoHKD, &state->stockUnitAssetInfoCNH,
                              &state->stockUnitAssetInfoUSD, &state->stockUnitAssetInfoWallet}) {
    // The four units get the same figures, so that each column, and the wallet, is tried with wide
    // neighbours at once. Only the wallet's currentCash is changed afterwards.
    unit->currentCash = 1234567890.12;
    unit->fycash = 1274259.99;
    unit->totalValue = -547400;
    unit->totalValuecy = 98765432.1;
    unit->wccash = 987654321;
    unit->levelnum = 1;
    unit->holdyk = -12345678.9;
    unit->todayyk = 1071420;
    unit->totalyk = -123456789.01;
    unit->netIncome = 1000000000;
    unit->totalTransfercash = -99999999.99;
  }
  state->stockUnitAssetInfoWallet.currentCash = 8888888808.86;
  Q_EMIT main->updateRequested(QStringLiteral("UnitAsset"));
  nextFrame();
  // Layout work is posted as events, so they are run once more before positions and fitted sizes
  // are read.
  drainEvents();
  MyTitleShowPage* columns = page->columns();
  // These stop the test if the figures have not reached the page: short or empty texts would pass
  // the gap checks below without proving anything.
  ASSERT_EQ(columns->valueText(0, 1), QStringLiteral("1,274,259.99"));
  ASSERT_EQ(columns->valueText(0, 2), QStringLiteral("-547,400.00"));
  for (int column = 0; column < columns->columnCount(); ++column) {
    for (int cell = 0; cell < MyTitleShowPage::kCellsPerColumn; ++cell) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", cell " << cell);
      ShrinkToFitLabel* value = columns->value(column, cell);
      EXPECT_GE(value->fittedPixels(), TextFitting::kSmallestPx);
      if (value->shownText() != value->text()) {
        EXPECT_EQ(value->toolTip(), value->text()) << "whole on hover";
      }
      // Three figures share a row, so cells 2, 5 and so on have no neighbour to the right.
      // Skipping them also keeps cell + 1 within the column, as long as kCellsPerColumn is a
      // multiple of three.
      if (cell % 3 == 2) continue;
      ShrinkToFitLabel* next = columns->value(column, cell + 1);
      EXPECT_GE(next->mapTo(page, QPoint()).x() - figureRight(value, page), TextFitting::kLabelGap)
          << value->shownText().toStdString() << " beside " << next->shownText().toStdString();
    }
  }
  WalletCells* wallet = page->card()->walletCells();
  for (int cell = 0; cell + 1 < WalletCells::kCells; ++cell) {
    QLabel* value = wallet->value(cell);
    QWidget* nextCell = wallet->value(cell + 1)->parentWidget();
    // The wallet's cells can wrap, so neighbours by index may be on different lines. Equal y
    // values tell that the two stand side by side.
    if (nextCell->y() != value->parentWidget()->y()) continue;  // on the next line
    const int right = value->mapTo(page, QPoint(value->fontMetrics().horizontalAdvance(value->text()), 0)).x();
    EXPECT_GE(nextCell->mapTo(page, QPoint()).x() - right, TextFitting::kLabelGap) << value->text().toStdString();
    // The gap alone would also hold for a label narrower than its text, which would clip it. This
    // asks that the label itself has room for the whole figure.
    EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text())) << value->text().toStdString();
  }
  render(page, QStringLiteral("overview-wide-figures-") + QString::fromLatin1(locale));
}

namespace {

// One test per language, not a loop, so each gets a fresh fixture and a page built after its
// locale was set.
TEST_F(MyAccountPageTest, WideFiguresKeepTheirGapAtTheLeastWidth) { expectWideFiguresApart("zh_CN"); }

TEST_F(MyAccountPageTest, WideFiguresKeepTheirGapAtTheLeastWidthInEnglish) { expectWideFiguresApart("en_US"); }

TEST_F(MyAccountPageTest, ABurstOfQuotesRefreshesTheFiguresOncePerFrame) {
  build();
  userAccount(2, 0);
  // Lets a refresh still due from userAccount() happen now; otherwise it could be counted as part
  // of the burst.
  nextFrame();
  const int before = page->unitFrames()->refreshCount();
  for (int i = 0; i < 1000; ++i) {
    state->stockUnitAssetInfoHKD.holdyk = i;
    Q_EMIT main->updateRequested(QStringLiteral("UnitAsset"));
  }
  // Runs the posted events without waiting for a frame: the thousand signals must have marked a
  // refresh as due and not carried one out.
  drainEvents();
  EXPECT_EQ(page->unitFrames()->refreshCount(), before);
  nextFrame();
  EXPECT_EQ(page->unitFrames()->refreshCount(), before + 1);
  // The loop ends at i = 999, and the one refresh reads the state as it is by then, so the values
  // in between are not shown.
  EXPECT_EQ(page->columns()->valueText(0, 4), QStringLiteral("+999.00"));
  // Nothing changed since: a refresh sets no text.
  EXPECT_EQ(page->refreshUnits(), 0);
}

TEST_F(MyAccountPageTest, EnglishLabelsAndTheSmallerButtonTexts) {
  Texts::setLocale(QStringLiteral("en_US"));
  build();
  // Type -1 is the one in the table above that enables transfer as well, so the three buttons
  // compared here are all in use.
  userAccount(2, -1);
  EXPECT_EQ(page->columns()->columnTitle(2)->text(), QStringLiteral("USD Currency"));
  EXPECT_EQ(page->actions()->button(Action::kExchange)->font().pixelSize(), 12);
  EXPECT_EQ(page->actions()->button(Action::kTransfer)->font().pixelSize(), 12);
  EXPECT_EQ(page->actions()->button(Action::kDeposit)->font().pixelSize(), 14);
  render(page, QStringLiteral("overview-en"));
}

}  // namespace
