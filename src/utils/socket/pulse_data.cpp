/*
 * Builds the heartbeat frame through `ByteUtils`; if packaging gives nothing, `parse` returns an
 * empty array.
 */
#include "utils/socket/pulse_data.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"

QByteArray PulseData::parse() const { return ByteUtils::packageData(SYS_HEART_BEAT).value_or(QByteArray()); }

QString PulseData::describe() const { return QStringLiteral("PulseData"); }
