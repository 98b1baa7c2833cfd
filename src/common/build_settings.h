#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The values that differ between build environments: keys and server
// addresses. A build reads its own from the embedded configuration
// (`BuildSettings::current()`); the local broker reads the same file at run time.
// Nothing here is ever printed.
struct BuildSettings {
  QString name;                 // "local", "release", ...
  QByteArray aesKey;            // 32 ASCII characters
  QByteArray aesIv;             // 16 ASCII characters
  QByteArray rsaPrivateKeyPem;  // PKCS#8 PEM
  QByteArray rsaPublicKeyPem;   // local configuration only (broker side)
  QJsonObject signing;          // constants of the signed-value rule

  QString configServerProduction;  // each ends in "/"
  QString configServerProductionFallback;
  QString configServerQa;
  QString configServerDevelopment;
  QString openAccountUrl;

  // Local configuration only: where the local broker listens.
  struct Broker {
    QString host;
    quint16 configPortProduction = 0;
    quint16 configPortProductionFallback = 0;
    quint16 configPortQa = 0;
    quint16 configPortDevelopment = 0;
    quint16 restPort = 0;
    quint16 tradePort = 0;
    quint16 quotePort = 0;
  } broker;

  // Parses a configuration file's JSON; nothing on malformed input.
  static std::optional<BuildSettings> parse(const QByteArray& json, QString* error = nullptr);
  static std::optional<BuildSettings> fromFile(const QString& path, QString* error = nullptr);

  // This build's own configuration, parsed once from the embedded file.
  static const BuildSettings& current();
};
