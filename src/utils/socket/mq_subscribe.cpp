/*
 * Packs the codes and control value into a protobuf subscription request and frames it through
 * `ByteUtils`.
 */
#include "utils/socket/mq_subscribe.h"

#include "services/protobuf/quote_message.pb.h"
#include "utils/socket/byte_utils.h"

MQSubscribe::MQSubscribe(QStringList stockCode, int control) : stockCode_(std::move(stockCode)), control_(control) {}

QByteArray MQSubscribe::parse() const {
  HqMsg::SubscribeHqReq request;
  for (const QString& code : stockCode_) request.add_stockcode(code.toStdString());
  request.set_control(control_);
  request.set_realtime(1);
  return ByteUtils::packageData2(request);
}

QString MQSubscribe::describe() const {
  // The codes go in last, so a "%1" inside one is not taken for a placeholder.
  return QStringLiteral("SubscribeHqReq{control: %1, stockCode: [%2]}").arg(control_).arg(stockCode_.join(", "));
}
