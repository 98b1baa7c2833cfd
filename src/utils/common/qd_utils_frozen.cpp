/*
 * Answers whether the stored user is frozen through a callback fed by the database manager, and
 * shows the matching notice as a toast.
 */
#include "utils/common/qd_utils.h"

#include "utils/database/db_manager.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

void QDUtils::isFrozen(QObject* context, std::function<void(bool)> done) {
  DBManager::getInstance().getUser(context, [done = std::move(done)](const DbResult<DBUser>& user) {
    if (done) done(user.value.isFrozen());
  });
}

void QDUtils::showFreezeTips() { Seams::toast().toast(Texts::tr(QStringLiteral("当前状态不能操作此功能！"))); }
