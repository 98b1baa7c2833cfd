#pragma once

#include <QDebug>

#include <exception>
#include <functional>
#include <type_traits>

// Runs a caller's callback from a slot or event handler: an exception it
// throws is logged and stops there instead of unwinding through Qt.
template <typename... Args>
void safeCall(const std::function<void(Args...)>& callback, const char* where, std::type_identity_t<Args>... args) {
  if (!callback) return;
  try {
    callback(args...);
  } catch (const std::exception& e) {
    qWarning() << where << "callback failed:" << e.what();
  } catch (...) {
    qWarning() << where << "callback failed";
  }
}
