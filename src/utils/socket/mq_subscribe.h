#pragma once

#include "utils/socket/i_sendable.h"

#include <QStringList>

// A quote subscription: one `SubscribeHqReq` with the routing keys in order,
// the control value (1 subscribe, 0 unsubscribe, written even when 0) and
// realtime 1, in an 8-byte quote frame.
class MQSubscribe : public ISendable {
 public:
  static constexpr int kSubscribe = 1;
  static constexpr int kUnsubscribe = 0;

  MQSubscribe(QStringList stockCode, int control);

  QByteArray parse() const override;
  QString describe() const override;

  const QStringList& stockCode() const { return stockCode_; }
  int control() const { return control_; }

 private:
  QStringList stockCode_;
  int control_;
};
