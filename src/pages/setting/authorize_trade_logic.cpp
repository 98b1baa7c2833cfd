/*
 * Checks the password, sends the grant or the revocation, and on acceptance runs a chain of
 * callbacks: read the stored user, save the new state, show the toast, report the result. Both
 * requests share the same two handlers, so they differ just in the type and the call.
 */
#include "pages/setting/authorize_trade_logic.h"

#include "services/api/personal_api.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QDebug>

namespace {

// The stored field holds 1 or 2 rather than a boolean, so 0 stands for neither state here.
constexpr qint64 kGrantedState = 1;
constexpr qint64 kNotGrantedState = 2;

}  // namespace

void AuthorizeTradeLogic::confirm(const QString& tradePassword) {
  if (tradePassword.isEmpty()) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请输入交易密码")));
    return;
  }
  // The request is for the opposite of the present state: with granted_ true, grant is false, the
  // revocation is sent and 2 is stored.
  const bool grant = !granted_;
  auto accepted = [this, grant](const QJsonObject&) {
    DBManager::getInstance().getUser(this, [this, grant](const DbResult<DBUser>& read) {
      DBUser user = read.value;
      user.grantLoginState = grant ? kGrantedState : kNotGrantedState;
      DBManager::getInstance().saveUserByDBUser(user, this, [this, grant](const DbResult<qint64>& saved) {
        // The server has accepted the change: the dialog carries on even
        // when the local copy could not be written.
        if (!saved.ok) qWarning().noquote() << "storing the authorisation failed:" << saved.error;
        Seams::toast().toast(Texts::tr(grant ? QStringLiteral("设置授权成功") : QStringLiteral("解除授权成功")));
        safeCall(onSucceeded_, "authorisation", grant);
      });
    });
  };
  // A refusal shows the server's message and does not call onSucceeded_.
  auto refused = [](const BaseResponse& failure) { Seams::toast().toast(failure.msg); };
  const QString digest = QDUtils::stringMD5(tradePassword);
  if (grant) {
    ReqLoginAuthorization request;
    request.pwd = digest;
    PersonalApi::loginAuthorization(this, request, accepted, refused);
  } else {
    ReqRevokeLoginAuthorization request;
    request.pwd = digest;
    PersonalApi::revokeLoginAuthorization(this, request, accepted, refused);
  }
}
