/*
 * Lists the accounts as rows and announces the chosen one on the event bus, so the list needs no
 * link to the controller that receives it.
 */
#include "pages/mine/pc/transfer/my_transfer_pop_page.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"

#include <memory>

namespace {

QStringList transferAccountRows(const QList<AccountTransfer>& accounts) {
  QStringList rows;
  for (const AccountTransfer& a : accounts) rows << a.organCode + QStringLiteral("   ") + a.name;
  return rows;
}

}  // namespace

MyTransferPopPage::MyTransferPopPage(const QList<AccountTransfer>& accounts, QWidget* parent)
    : MoneyPopList(
          transferAccountRows(accounts), 13,
          [accounts](int row) {
            // The callback keeps its own copy of the accounts, in row order, so a reloaded list
            // cannot shift the rows; choose() has already checked the index.
            EventBus::instance().fire(
                EventPopTransferResult(std::make_shared<const AccountTransfer>(accounts.at(row))));
          },
          parent) {
  setObjectName(QStringLiteral("MyTransferPopPage"));
}
