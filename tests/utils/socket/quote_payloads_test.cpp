/*
 * Checks the exact bytes MQSubscribe produces, an 8-byte header and then a protobuf body, for both
 * control values and for an empty key.
 */
#include "utils/socket/mq_subscribe.h"

#include <gtest/gtest.h>

namespace {

const QStringList kIndexKeys{"000001_XSHG", "399001_XSHE", "000300_XSHG"};

QByteArray indexFrame(char control) {
  QByteArray body;
  for (const QString& key : kIndexKeys) body += QByteArray("\x0A\x0B") + key.toLatin1();
  body += QByteArray("\x10") + control + QByteArray("\x18\x01");
  // 0x2B is 43: three keys of 2 + 11 bytes, then two bytes each for the control and the closing
  // field.
  return QByteArray::fromHex("000000000000002B") + body;
}

TEST(QuotePayloads, SubscribeAndUnsubscribeOfTheIndexKeys) {
  EXPECT_EQ(MQSubscribe(kIndexKeys, MQSubscribe::kSubscribe).parse().toHex(' '), indexFrame('\x01').toHex(' '));
  // control 0 is written: the unsubscribe is as long as the subscribe
  EXPECT_EQ(MQSubscribe(kIndexKeys, MQSubscribe::kUnsubscribe).parse().toHex(' '), indexFrame('\x00').toHex(' '));
}

TEST(QuotePayloads, EmptyKeyIsWritten) {
  EXPECT_EQ(MQSubscribe({""}, 1).parse().toHex(' '),
            QByteArray::fromHex("00000000 00000006 0A00 1001 1801").toHex(' '));
}

}  // namespace
