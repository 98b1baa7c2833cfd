/*
 * Makes one text row per bound card and, when a row is tapped, sends that card over the event bus,
 * so the list needs no pointer to the deposit's controller.
 */
#include "pages/mine/pc/deposit/trade_startgolden/dropdown/my_trade_start_golden_card.h"

#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"

#include <memory>

namespace trade_startgolden {

namespace {

QStringList depositCardTexts(const QList<BankListModel>& cards) {
  QStringList rows;
  for (const BankListModel& card : cards) rows << TradeStartGoldenLogic::cardText(card);
  return rows;
}

}  // namespace

MyTradeStartGoldenCard::MyTradeStartGoldenCard(const QList<BankListModel>& cards, QWidget* parent)
    : MoneyPopList(
          depositCardTexts(cards), 14,
          [cards](int row) {
            // The lambda holds its own copy of the cards, in the same order as the rows, so `row`
            // still fits if the controller's list changes.
            EventBus::instance().fire(EventStartGoldenResult(std::make_shared<const BankListModel>(cards.at(row))));
          },
          parent) {
  setObjectName(QStringLiteral("MyTradeStartGoldenCard"));
}

}  // namespace trade_startgolden
