/*
 * Turns a JSON configuration into a BuildSettings, from a file, from a byte array or from the
 * bytes embedded in the program. Each route ends in parse, which refuses a root that is not an
 * object or an AES key or IV of the wrong length; other absent fields keep empty or default
 * values. Callers of parse and fromFile get nothing plus an optional error text, while current
 * ends the program instead.
 */
#include "common/build_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QtGlobal>

#include <cstddef>

namespace BuildConfigData {
extern const unsigned char bytes[];
extern const std::size_t size;
}  // namespace BuildConfigData

namespace {

// Zero stands for no usable port: a missing key, a string such as "8080", a fraction, or a number
// out of range. 65535 is kept, 65536 gives 0.
quint16 port(const QJsonObject& o, const char* key) {
  const int v = o.value(QLatin1String(key)).toInt(0);
  return (v > 0 && v < 65536) ? quint16(v) : quint16(0);
}

}  // namespace

std::optional<BuildSettings> BuildSettings::parse(const QByteArray& json, QString* error) {
  QJsonParseError parseError{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (!doc.isObject()) {
    if (error) *error = QStringLiteral("build configuration is not a JSON object: ") + parseError.errorString();
    return std::nullopt;
  }
  const QJsonObject root = doc.object();
  BuildSettings s;
  s.name = root.value(QLatin1String("name")).toString();
  // Latin-1 gives one byte per character, so the length check below counts both.
  s.aesKey = root.value(QLatin1String("aesKey")).toString().toLatin1();
  s.aesIv = root.value(QLatin1String("aesIv")).toString().toLatin1();
  s.rsaPrivateKeyPem = root.value(QLatin1String("rsaPrivateKey")).toString().toLatin1();
  s.rsaPublicKeyPem = root.value(QLatin1String("rsaPublicKey")).toString().toLatin1();
  s.signing = root.value(QLatin1String("signing")).toObject();

  const QJsonObject servers = root.value(QLatin1String("configServers")).toObject();
  s.configServerProduction = servers.value(QLatin1String("production")).toString();
  s.configServerProductionFallback = servers.value(QLatin1String("productionFallback")).toString();
  s.configServerQa = servers.value(QLatin1String("qa")).toString();
  s.configServerDevelopment = servers.value(QLatin1String("development")).toString();
  s.openAccountUrl = root.value(QLatin1String("openAccountUrl")).toString();

  const QJsonObject broker = root.value(QLatin1String("broker")).toObject();
  const QJsonObject configPorts = broker.value(QLatin1String("configPorts")).toObject();
  s.broker.host = broker.value(QLatin1String("host")).toString(QStringLiteral("127.0.0.1"));
  s.broker.configPortProduction = port(configPorts, "production");
  s.broker.configPortProductionFallback = port(configPorts, "productionFallback");
  s.broker.configPortQa = port(configPorts, "qa");
  s.broker.configPortDevelopment = port(configPorts, "development");
  s.broker.restPort = port(broker, "restPort");
  s.broker.tradePort = port(broker, "tradePort");
  s.broker.quotePort = port(broker, "quotePort");

  // AES-256 needs a 32-byte key, and the IV is one 16-byte block.
  if (s.aesKey.size() != 32 || s.aesIv.size() != 16) {
    if (error) *error = QStringLiteral("build configuration: the AES key must have 32 and the IV 16 characters");
    return std::nullopt;
  }
  return s;
}

std::optional<BuildSettings> BuildSettings::fromFile(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("cannot read build configuration ") + path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
  }
  return parse(file.readAll(), error);
}

const BuildSettings& BuildSettings::current() {
  // Initialised once, on the first call, even when several threads arrive together; the reference
  // stays valid until the program exits.
  static const BuildSettings settings = [] {
    QString error;
    // fromRawData does not copy, which works because the embedded array lives as long as the
    // program.
    auto parsed = parse(QByteArray::fromRawData(reinterpret_cast<const char*>(BuildConfigData::bytes),
                                                qsizetype(BuildConfigData::size)),
                        &error);
    // qFatal does not return, so the dereference below always has a value.
    if (!parsed) qFatal("%s", qPrintable(error));
    return *parsed;
  }();
  return settings;
}
