#pragma once

#include "utils/socket/i_sendable.h"

// The heartbeat: a SYS_HEART_BEAT frame with an empty body.
class PulseData : public ISendable {
 public:
  QByteArray parse() const override;
  QString describe() const override;
};
