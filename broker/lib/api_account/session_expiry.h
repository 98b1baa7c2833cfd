#pragma once

#include <QtGlobal>

class LocalBroker;

// Test switches that expire a signed-in user's tokens on the broker.
namespace SessionExpiry {

// The trade server forgets the user's tokens: its next socket login answers
// status 3. The REST session stays open.
void expireTradeTokens(LocalBroker& broker, qint64 userId);
// Both servers forget them: closed REST paths answer "000002" as well.
void expireAll(LocalBroker& broker, qint64 userId);

}  // namespace SessionExpiry
