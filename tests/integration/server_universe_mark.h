#pragma once

#include "local_broker.h"
#include "pages/splash/splash_loaders.h"
#include "rest/rest_core.h"

#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <utility>

// `inner`, the splash's universe loader, marking `*serverCopyIn` once a
// delivery arrives after `broker` saw the universe request: the server's
// copy (the stored copy is delivered before the request goes out). A wait for
// the server's copy to be filed waits for this mark, then for the splash's
// queue; the cache file is no sign of it (the file worker writes it on its
// own time). The flag lives in the fixture that owns the broker: a delivery
// after the broker has gone touches neither and fails the test it runs in.
inline auto markServerUniverse(decltype(SplashLoaders::stockIndex) inner, LocalBroker& broker, bool* serverCopyIn) {
  return [inner = std::move(inner), broker = QPointer<LocalBroker>(&broker), serverCopyIn](QObject* context, auto done,
                                                                                           auto failed) {
    inner(
        context,
        [broker, serverCopyIn, done](RespStockIndex&& reply) {
          done(std::move(reply));
          if (!broker) {
            ADD_FAILURE() << "a universe delivery arrived after its broker had gone";
            return;
          }
          if (RestCore::of(*broker).lastOutcome(QStringLiteral("FinanceAppAPI/stock/index"))) *serverCopyIn = true;
        },
        failed);
  };
}
