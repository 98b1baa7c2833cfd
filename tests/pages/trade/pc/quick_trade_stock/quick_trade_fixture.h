#pragma once

#include "pages/trade/pc/quick_trade_stock/quick_form_logic.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_fixture.h"

// The quick order window's forms over the trade forms' recording services,
// with what the window adds: the stored securities account ("80004242",
// answered at once unless `holdAccount`), the quote subscriptions the forms
// make themselves, and an object outliving the forms for order answers.
class QuickTradeFixture : public TradeFormFixture {
 protected:
  TradeFormServices quickServices() {
    TradeFormServices s = formServices();
    s.onStockClick = nullptr;
    s.subscribeQuote = [this](const QString& innerCode) { subscribed << innerCode; };
    s.readTradeAccount = [this](QObject*, std::function<void(const QString&)> done) {
      ++accountReads;
      if (holdAccount)
        heldAccount = std::move(done);
      else
        done(accountNo);
    };
    s.replyContext = [this] { return &outliving; };
    return s;
  }

  QuickBuyLogic* startQuickBuy() {
    auto* logic = ControllerRegistry::put(new QuickBuyLogic(quickServices()));
    drainEvents();
    return logic;
  }
  QuickSellLogic* startQuickSell() {
    auto* logic = ControllerRegistry::put(new QuickSellLogic(quickServices()));
    drainEvents();
    return logic;
  }

  // Chooses `innerCode` and answers every rules query and the snapshot
  // (the sell form asks the rules twice).
  void chooseQuick(TradeFormLogic* form, const QString& innerCode, const MinChangeInfo& rules, double last) {
    const qsizetype r = rulesCalls.size(), t = formTicks.size();
    form->clickStock(innerCode);
    const qsizetype asked = rulesCalls.size() - r;
    ASSERT_EQ(asked, form->side() == TradeFormLogic::Side::Sell ? 2 : 1);
    ASSERT_EQ(formTicks.size(), t + 1);
    for (qsizetype i = r; i < rulesCalls.size(); ++i) rulesCalls[i].ok(rules);
    formTicks[t].success(tickReply({snapshot(innerCode, last)}));
  }

  void hold(const QString& innerCode, qint64 available) {
    StockPositionInfo held;
    held.innerCode = innerCode;
    held.availableCount = available;
    state->positionMap.putIfAbsent(held);
  }

  QObject outliving;
  QStringList subscribed;
  QString accountNo = QStringLiteral("80004242");
  bool holdAccount = false;
  std::function<void(const QString&)> heldAccount;
  int accountReads = 0;
  const QString hk = QStringLiteral("00700_XHKG");
  const QString us = QStringLiteral("F_XNYS");
};
