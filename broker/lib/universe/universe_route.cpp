/*
 * Registers a POST handler that ignores the request's content and answers the server edition's
 * JSON text, built on the first call and held in a function-local static for the later ones.
 */
#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"
#include "universe/universe_generator.h"

namespace {

// The server's copy of the universe, made once per process.
const QByteArray& serverUniverse() {
  static const QByteArray body = UniverseGenerator::replyJson(UniverseGenerator::Edition::Server);
  return body;
}

void installUniverse(LocalBroker& broker) {
  RestCore::of(broker).handle("POST", QStringLiteral("FinanceAppAPI/stock/index"),
                              [](const RestCall&) { return HttpResponse::json(serverUniverse()); });
}

}  // namespace

QD_BROKER_MODULE(universe, installUniverse)
