/*
 * Fills a set of listener ports from the build settings, looks one up by kind and prints them all.
 * Lookup by server kind goes through a single switch that hands out a reference, so readers,
 * writers and describe() agree on which field belongs to which kind.
 */
#include "broker_ports.h"

#include <QStringList>

BrokerPorts BrokerPorts::fromSettings(const BuildSettings& settings) {
  BrokerPorts p;
  p.configProduction = settings.broker.configPortProduction;
  p.configProductionFallback = settings.broker.configPortProductionFallback;
  p.configQa = settings.broker.configPortQa;
  p.configDevelopment = settings.broker.configPortDevelopment;
  p.rest = settings.broker.restPort;
  p.trade = settings.broker.tradePort;
  p.quote = settings.broker.quotePort;
  return p;
}

// The cast only selects the non-const overload, which writes nothing; the port is copied out, so
// the const object stays unchanged.
quint16 BrokerPorts::server(ServerKind kind) const { return const_cast<BrokerPorts*>(this)->server(kind); }

quint16& BrokerPorts::server(ServerKind kind) {
  switch (kind) {
    case ServerKind::ConfigProduction: return configProduction;
    case ServerKind::ConfigProductionFallback: return configProductionFallback;
    case ServerKind::ConfigQa: return configQa;
    case ServerKind::ConfigDevelopment: return configDevelopment;
    case ServerKind::Rest: break;
  }
  // Rest leaves the switch by break, so every path returns a reference to a real field.
  return rest;
}

QString BrokerPorts::describe() const {
  QStringList lines;
  for (ServerKind kind : kServerKinds) lines << serverKindName(kind) + QLatin1Char(' ') + QString::number(server(kind));
  for (SocketKind kind : kSocketKinds) lines << socketKindName(kind) + QLatin1Char(' ') + QString::number(socket(kind));
  return lines.join(QLatin1Char('\n'));
}
