#pragma once

#include "pages/splash/splash_loaders.h"
#include "rest/rest_core.h"

#include <QString>

#include <utility>

// `inner`, the splash's universe loader, marking `*serverCopyIn` once a
// delivery arrives after `rest` saw the universe request: the server's copy
// (the stored copy is delivered before the request goes out). A wait for the
// server's copy to be filed waits for this mark, then for the splash's queue;
// the cache file is no sign of it (the file worker writes it on its own time).
inline auto markServerUniverse(decltype(SplashLoaders::stockIndex) inner, RestCore& rest, bool* serverCopyIn) {
  return [inner = std::move(inner), &rest, serverCopyIn](QObject* context, auto done, auto failed) {
    inner(
        context,
        [&rest, serverCopyIn, done](RespStockIndex&& reply) {
          done(std::move(reply));
          if (rest.lastOutcome(QStringLiteral("FinanceAppAPI/stock/index"))) *serverCopyIn = true;
        },
        failed);
  };
}
