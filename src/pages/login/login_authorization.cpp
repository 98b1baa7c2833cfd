/*
 * Sends the authorisation request and, once it is granted, marks the stored user in a chain of
 * read, change and save. A refused request is toasted, but a failed local update is only logged,
 * since the grant itself has already succeeded.
 */
#include "pages/login/login_authorization.h"

#include "services/api/personal_api.h"
#include "utils/database/db_manager.h"
#include "utils/seams/toast.h"

#include <QCoreApplication>

void LoginAuthorization::grant(const QString& tradePasswordDigest) {
  QObject* app = QCoreApplication::instance();
  ReqLoginAuthorization request;
  request.pwd = tradePasswordDigest;
  PersonalApi::loginAuthorization(
      app, request,
      [app](const QJsonObject&) {
        DBManager::getInstance().getUser(app, [app](const DbResult<DBUser>& read) {
          if (!read.ok || read.value.isEmpty()) {
            qWarning().noquote() << "login authorisation granted, but no stored user to mark";
            return;
          }
          // The whole user is read and copied first, so that the save changes this one field and
          // keeps the others.
          DBUser user = read.value;
          user.grantLoginState = 1;
          DBManager::getInstance().saveUserByDBUser(user, app, [](const DbResult<qint64>& saved) {
            // A result of zero or less counts as not saved, even when the call reports ok.
            if (!saved.ok || saved.value <= 0) {
              qWarning().noquote() << "login authorisation granted, but the stored user was not updated:"
                                   << saved.error;
            }
          });
        });
      },
      [](const BaseResponse& error) { Seams::toast().toast(error.msg); });
}
