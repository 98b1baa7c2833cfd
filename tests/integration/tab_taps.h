#pragma once

#include "support/event_loop_wait.h"

#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_state.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QStackedWidget>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// Tabs taken as a customer takes them: a tap on the tab's segment of the
// bar's strip, where the window system delivers it.

inline void tapTab(QDTabBar* bar, int index) {
  ASSERT_TRUE(bar);
  ASSERT_LT(index, bar->segmentRects().size());
  QTest::mouseClick(bar->strip(), Qt::LeftButton, Qt::NoModifier, bar->segmentRects().at(index).center().toPoint());
  drainEvents();
}

// The trade page's option tab, tapped unless it shows already.
inline void showOptionTab(TradePage* trade) {
  ASSERT_TRUE(trade);
  const TradeState& state = *trade->state();
  const int option = int(state.topTitles.indexOf(QStringLiteral("期权交易")));
  ASSERT_GE(option, 0);
  if (state.topSelectedType == option) return;
  tapTab(trade->topTabs(), option);
  ASSERT_TRUE(waitUntil([&] { return state.topSelectedType == option; }));
}

// The option list titled `title` of the trade page (its option tab shown
// first), once its page is built: null when it was not within the wait.
template <class Page>
Page* optionList(TradePage* trade, const QString& title) {
  showOptionTab(trade);
  if (::testing::Test::HasFatalFailure()) return nullptr;
  const int index = int(trade->state()->optionListTitles.indexOf(title));
  EXPECT_GE(index, 0) << "no option list " << title.toStdString();
  if (index < 0) return nullptr;
  tapTab(trade->optionListTabs(), index);
  Page* list = nullptr;
  waitUntil([&] {
    list = dynamic_cast<Page*>(trade->optionListPages()->currentWidget());
    return list && list->logic();
  });
  return list;
}
