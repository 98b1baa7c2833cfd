#pragma once

#include <QtGlobal>

#include <ostream>

// A demo customer a flow runs as: the name its test case shows, what is
// typed to sign in, and the broker's id of the customer.
struct FlowCustomer {
  const char* name;
  const char* login;
  qint64 userId;
  bool logsInByItself = false;  // no trade password asked
  friend void PrintTo(const FlowCustomer& c, std::ostream* out) { *out << c.name; }
};
