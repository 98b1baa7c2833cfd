/*
 * Binds each action of the account overview to the dialog it opens. Nothing is created while the
 * table is built; a dialog comes into being when its entry is called.
 */
#include "pages/mine/pc/account/account_openers.h"

#include "pages/mine/pc/account/fund_page.h"
#include "pages/mine/pc/account/statement/mine_statement_page.h"
#include "pages/mine/pc/account/today_rate/today_rate_page.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/exchange/exchange_page.h"
#include "pages/mine/pc/transfer/my_transfer_page.h"
#include "pages/mine/pc/withdraw/trade_with_drop_page.h"
#include "utils/common/qd_utils.h"

#include <QApplication>

namespace {

// The active window is looked up at each call, so the dialog opens over whichever window is in
// front then, not the one at the time of real().
template <class D>
std::function<void()> opener() {
  return [] { Dialog::presentNew<D>(QApplication::activeWindow()); };
}

}  // namespace

AccountOpeners AccountOpeners::real() {
  AccountOpeners o;
  o.deposit = opener<QDTradeGoldenPage>();
  o.cash = opener<TradeWithDropPage>();
  o.hh = opener<ExchangePage>();
  o.transfer = opener<MyTransferPage>();
  o.statement = opener<MineStatementPage>();
  o.todayRate = opener<TodayRatePage>();
  o.assetDesc = opener<FundPage>();
  o.isFrozen = QDUtils::isFrozen;
  return o;
}
