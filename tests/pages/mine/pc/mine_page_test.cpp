#include "mine_view_fixture.h"

#include "pages/mine/pc/account/bank_card/my_bank_card_page.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/my_title_show_page.h"
#include "pages/mine/pc/capital_flow/capital_flow_page.h"
#include "pages/mine/pc/mine_page.h"
#include "support/scoped_customer_config.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

class MinePageTest : public MineViewFixture {
 protected:
  MinePage* build() {
    page = new MinePage(window.get());
    auto* column = qobject_cast<QVBoxLayout*>(window->layout());
    if (!column) {
      column = new QVBoxLayout(window.get());
      column->setContentsMargins(0, 0, 0, 0);
    }
    column->addWidget(page);
    window->show();
    drainEvents();
    return page;
  }

  void tapTab(int index) {
    const QRectF segment = page->tabBar()->segmentRects().at(index);
    QTest::mouseClick(page->tabBar()->strip(), Qt::LeftButton, {}, segment.center().toPoint());
    drainEvents();
  }

  MinePage* page = nullptr;
};

namespace {

TEST_F(MinePageTest, TheFirstShowSelectsTheCapitalFlowAndBuildsOnlyIt) {
  build();
  EXPECT_EQ(page->state()->listSelectedType, 0);
  EXPECT_EQ(page->tabBar()->options().selectedIndex, 0);
  EXPECT_EQ(page->shownTab(), 0);
  EXPECT_NE(dynamic_cast<CapitalFlowPage*>(page->tabPage(0)), nullptr);
  EXPECT_EQ(page->tabPage(1), nullptr);
  EXPECT_EQ(page->tabPage(2), nullptr);
  EXPECT_EQ(page->overviewBox()->height(), 520);
  EXPECT_EQ(page->financeSlot()->height(), 520);
  render(window.get(), QStringLiteral("page"));
}

TEST_F(MinePageTest, TheChosenTabSurvivesLeavingThePage) {
  build();
  tapTab(2);
  EXPECT_EQ(page->state()->listSelectedType, 2);
  EXPECT_EQ(page->tabBar()->options().selectedIndex, 2);
  QWidget* cards = page->tabPage(2);
  ASSERT_NE(dynamic_cast<MyBankCardPage*>(cards), nullptr);
  // The main window shows another page and comes back.
  page->hide();
  drainEvents();
  page->show();
  drainEvents();
  EXPECT_EQ(page->shownTab(), 2);
  EXPECT_EQ(page->tabPage(2), cards);
  // The selected tab once more changes nothing.
  tapTab(2);
  EXPECT_EQ(page->shownTab(), 2);
  EXPECT_EQ(page->tabPage(2), cards);
  // Back to the flow: the same page as left.
  QWidget* flow = page->tabPage(0);
  tapTab(0);
  EXPECT_EQ(page->tabPage(0), flow);
}

TEST_F(MinePageTest, TheOverviewBoxIsNarrowerWithoutTheUsdColumn) {
  {
    build();
    EXPECT_EQ(page->overviewBox()->width(), 960);
    EXPECT_EQ(page->account()->columns()->columnCount(), 3);
    EXPECT_EQ(page->financeSlot()->width(), window->width() - 960);
    delete page;
    ControllerRegistry::clear();
    drainEvents();
  }
  main = ControllerRegistry::put<MainLogic>(new QuietMainLogic(new MainState(), MainSockets{}, MainDialogs{}));
  ScopedCustomerConfig customer;
  customer->hideUsdAccountValue = true;
  build();
  EXPECT_EQ(page->overviewBox()->width(), 888);
  EXPECT_EQ(page->account()->columns()->columnCount(), 2);
  EXPECT_EQ(page->financeSlot()->width(), window->width() - 888);
  render(window.get(), QStringLiteral("page-no-usd"));
}

TEST_F(MinePageTest, EnglishTabTitlesInTheirSegments) {
  Texts::setLocale(QStringLiteral("en_US"));
  build();
  const QDTabBarOptions& o = page->tabBar()->options();
  EXPECT_EQ(o.itemWidth, 185);
  EXPECT_EQ(o.height, 42);
  EXPECT_TRUE(o.showLastDivider);
  EXPECT_EQ(page->tabBar()->dividerRects().size(), 3);
  QStringList shown;
  for (const QString& key : o.titles) shown << Texts::tr(key);
  EXPECT_EQ(shown, (QStringList{"Capital Flow", "Financing Application Records", "Bank Card"}));
  render(window.get(), QStringLiteral("page-en"));
}

}  // namespace

// In the narrowest window the pages are laid out for (English, whose rail is
// wider, leaves the page 948 px) the financing panel goes under the overview
// and the page asks for no more width than it has: every button of the
// overview's row and the Apply column lie within it (at 1024 px they were
// beyond the window's edge). Given room again, the two stand side by side.
TEST_F(MinePageTest, InANarrowWindowTheFinancingPanelGoesUnderTheOverview) {
  constexpr int kPageAt1024 = 948;
  Texts::setLocale(QStringLiteral("en_US"));
  window->resize(kPageAt1024, 1200);
  build();
  EXPECT_LE(page->minimumSizeHint().width(), kPageAt1024);
  const QRect inside = page->rect();
  EXPECT_EQ(page->financeSlot()->mapTo(page, QPoint(0, 0)), QPoint(0, 520));
  for (const QWidget* part :
       page->overviewBox()->findChildren<QWidget*>() + page->financeSlot()->findChildren<QWidget*>()) {
    if (!part->isVisibleTo(page)) continue;
    EXPECT_TRUE(inside.contains(QRect(part->mapTo(page, QPoint(0, 0)), part->size())))
        << part->metaObject()->className() << " " << part->objectName().toStdString();
  }
  render(window.get(), QStringLiteral("page-narrow"));

  window->resize(1400, 1200);
  drainEvents();
  EXPECT_EQ(page->overviewBox()->width(), 960);
  EXPECT_EQ(page->financeSlot()->mapTo(page, QPoint(0, 0)), QPoint(960, 0));
}
