#include "utils/http/session_end.h"

namespace {

class NoSockets final : public SessionEnd {
 public:
  void closeTradeSocket() override {}
  void disconnectQuoteSocket() override {}
};

SessionEnd*& installed() {
  static SessionEnd* instance = nullptr;
  return instance;
}

}  // namespace

void SessionEnd::install(SessionEnd* sessionEnd) { installed() = sessionEnd; }

SessionEnd& SessionEnd::current() {
  static NoSockets none;
  return installed() != nullptr ? *installed() : none;
}
