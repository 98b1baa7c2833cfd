#pragma once

#include "services/bean/socket/ys_hq_info.h"

#include <QString>

#include <memory>

// What the two socket managers read from and do to the rest of the
// application: the stored login, the signed-in flag and the events they fire.
// One place, so that the managers' own logic stays free of those services'
// details.
namespace SocketEnvironment {

QString token();  // preference "token", "" when none
qint64 userId();  // preference "userId", 0 when none
bool isEmailLogin();

void fireOrderRefresh();
void firePositionRefresh();
void fireAssetRefresh();
void fireMessageRefresh();
void fireRQChange();
void fireMarginRate();
void fireMarket(std::shared_ptr<const YsHqInfo> quote);
// A connection the session opened went down or came back.
void fireConnectionChanged();

}  // namespace SocketEnvironment
