#pragma once

#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "support/queued_work.h"

#include <QNetworkReply>

// Ends the bank logos' fetches a test started and forgets every logo: the
// cache is the process's, so a fetch still on the network (the card list
// asks for its logos as it shows) would be answered in the next test, and
// its logos and failures would be that test's start.
inline void endLogoFetches() {
  BankLogoCache& cache = BankLogoCache::instance();
  for (QNetworkReply* reply : cache.findChildren<QNetworkReply*>())
    if (!reply->isFinished()) reply->abort();
  // A logo already fetched may still be decoding on a worker.
  waitForQueuedWork(30000);
  cache.clear();
}
