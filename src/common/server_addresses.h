#pragma once

#include <QString>

// Where the servers of this session are: the REST base address and the two
// socket endpoints. The start-up fills it from the configuration server's
// list; tests set it directly. Read and set on the GUI thread.
struct ServerAddresses {
  QString apiBaseUrl;  // ends in "/"
  QString tradeSocketHost;
  int tradeSocketPort = 0;
  QString quoteSocketHost;
  int quoteSocketPort = 0;

  static const ServerAddresses& current();
  static void set(const ServerAddresses& addresses);
};
