/*
 * Connects the card tab's questions to the database and the shared helpers. The two database
 * entries unwrap the result and pass on its value alone, and an empty callback is skipped.
 */
#include "pages/mine/pc/account/bank_card/bank_card_sources.h"

#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"

BankCardSources BankCardSources::real() {
  BankCardSources s;
  s.user = [](QObject* context, std::function<void(const DBUser&)> done) {
    DBManager::getInstance().getUser(context, [done = std::move(done)](const DbResult<DBUser>& r) {
      if (done) done(r.value);
    });
  };
  s.stockEnabled = [](QObject* context, std::function<void(bool)> done) {
    DBManager::getInstance().isStockEnable(context, [done = std::move(done)](const DbResult<bool>& r) {
      if (done) done(r.value);
    });
  };
  s.frozen = QDUtils::isFrozen;
  return s;
}
