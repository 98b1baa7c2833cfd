/*
 * Names the listeners of the broker and lists them in constant arrays, so that code can loop over
 * the kinds, tell configuration servers from the REST service and get a readable name for each.
 * The arrays repeat the enumerators by hand: a kind added to an enum is missed by loops until it
 * is added there too.
 */
#pragma once

#include <QString>

// The HTTP listeners of the local broker: one per configuration server and
// the REST service.
enum class ServerKind {
  ConfigProduction,
  ConfigProductionFallback,
  ConfigQa,
  ConfigDevelopment,
  Rest,
};

// The raw TCP listeners of the local broker.
enum class SocketKind {
  Trade,
  Quote,
};

inline constexpr ServerKind kConfigServerKinds[] = {ServerKind::ConfigProduction, ServerKind::ConfigProductionFallback,
                                                    ServerKind::ConfigQa, ServerKind::ConfigDevelopment};

inline constexpr ServerKind kServerKinds[] = {ServerKind::ConfigProduction, ServerKind::ConfigProductionFallback,
                                              ServerKind::ConfigQa, ServerKind::ConfigDevelopment, ServerKind::Rest};

inline constexpr SocketKind kSocketKinds[] = {SocketKind::Trade, SocketKind::Quote};

// Defined by exclusion: a new kind counts as a configuration server unless it is excluded here.
inline bool isConfigServer(ServerKind kind) { return kind != ServerKind::Rest; }

inline QString serverKindName(ServerKind kind) {
  switch (kind) {
    case ServerKind::ConfigProduction: return QStringLiteral("config production");
    case ServerKind::ConfigProductionFallback: return QStringLiteral("config production fallback");
    case ServerKind::ConfigQa: return QStringLiteral("config qa");
    case ServerKind::ConfigDevelopment: return QStringLiteral("config development");
    case ServerKind::Rest: return QStringLiteral("rest");
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return QString();
}

inline QString socketKindName(SocketKind kind) {
  return kind == SocketKind::Trade ? QStringLiteral("trade") : QStringLiteral("quote");
}
