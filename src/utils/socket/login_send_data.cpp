/*
 * Builds the trade socket's login request from a stored token and user id and frames it as
 * SYS_OP_INIT.
 */
#include "utils/socket/login_send_data.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"

LoginSendData::LoginSendData(QString token, qint64 userId) : token_(std::move(token)), userId_(userId) {}

QByteArray LoginSendData::parse() const {
  ConnRequest request;
  request.set_clientid(userId_);
  request.set_mode(1);
  request.set_token(token_.toStdString());
  // A request too long to frame becomes an empty array, which ISendable defines as nothing to
  // write.
  return ByteUtils::packageData(SYS_OP_INIT, request).value_or(QByteArray());
}

QString LoginSendData::describe() const {
  return QStringLiteral("ConnRequest{clientId: %1, mode: 1, token: ***}").arg(userId_);
}
