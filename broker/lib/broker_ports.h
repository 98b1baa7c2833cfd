#pragma once

#include "broker_kinds.h"
#include "common/build_settings.h"

#include <QString>

// The port of each listener. 0 asks the system for a free port; after start
// the broker reports the ports it actually bound.
struct BrokerPorts {
  quint16 configProduction = 0;
  quint16 configProductionFallback = 0;
  quint16 configQa = 0;
  quint16 configDevelopment = 0;
  quint16 rest = 0;
  quint16 trade = 0;
  quint16 quote = 0;

  static BrokerPorts fromSettings(const BuildSettings& settings);
  static BrokerPorts ephemeral() { return {}; }

  quint16 server(ServerKind kind) const;
  quint16& server(ServerKind kind);
  quint16 socket(SocketKind kind) const { return kind == SocketKind::Trade ? trade : quote; }
  quint16& socket(SocketKind kind) { return kind == SocketKind::Trade ? trade : quote; }

  // One line per listener: "rest 18210". Ports only, nothing secret.
  QString describe() const;
};
