/*
 * Turns PEM text into an OpenSSL key and signs text with it. The signing overload without a key
 * uses the build's key, parsed once and cached; both end in the same steps: reduce the text to
 * bytes, set up a digest context, ask for the signature size, sign, and encode as Base64. Each
 * failing step returns an error text, logged on the way.
 */
#include "utils/common/rsa_util.h"

#include "common/build_settings.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QDebug>
#include <QList>

namespace {

// The most recent error of the cipher library's queue, as text. These texts
// name the failing step, never the data.
QString takeOpenSslError(const char* fallback) {
  // Takes the earliest queued error and clears the rest, so that a later failure does not report
  // leftovers.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return QString::fromLatin1(fallback);
  char buffer[256];
  ERR_error_string_n(code, buffer, sizeof buffer);
  return QString::fromLatin1(buffer);
}

RSAUtil::KeyResult keyFailure(const QString& error) {
  qWarning().noquote() << QStringLiteral("解析私钥错误: ") + error;
  return RSAUtil::KeyResult{nullptr, error};
}

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

}  // namespace

RSAUtil::KeyResult RSAUtil::parsePrivateKey(const QByteArray& pem) {
  QByteArray body;
  const QList<QByteArray> lines = pem.trimmed().split('\n');
  for (const QByteArray& line : lines) {
    // Drops the BEGIN and END lines and blank ones, leaving only Base64 to join.
    if (line.startsWith("-----") || line.trimmed().isEmpty()) continue;
    body += line;
  }
  // Carriage returns must go, since the strict decoding below stops at characters outside the
  // Base64 alphabet.
  body.replace('\r', QByteArray());

  const auto der =
      QByteArray::fromBase64Encoding(body, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!der || der.decoded.isEmpty()) return keyFailure(QStringLiteral("the key is not valid Base64"));

  // d2i_AutoPrivateKey advances the pointer it is given, hence a separate cursor.
  const auto* cursor = reinterpret_cast<const unsigned char*>(der.decoded.constData());
  EVP_PKEY* raw = d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(der.decoded.size()));
  if (!raw) return keyFailure(takeOpenSslError("cannot read the PKCS#8 private key"));
  // Owned before the type check, so the early return frees a key of another type.
  Key key(raw, &EVP_PKEY_free);
  if (EVP_PKEY_get_base_id(raw) != EVP_PKEY_RSA) return keyFailure(QStringLiteral("the key is not an RSA key"));
  return KeyResult{key, QString()};
}

const RSAUtil::KeyResult& RSAUtil::getPrivateKey() {
  // A failed parse is kept as well: later calls return the same error without trying again.
  static const KeyResult key = parsePrivateKey(BuildSettings::current().rsaPrivateKeyPem);
  return key;
}

QByteArray RSAUtil::signedBytes(const QString& text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  // ASCII passes unchanged; U+4E2D is reduced to 0x2D.
  for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
  return bytes;
}

RSAUtil::SignResult RSAUtil::sign(const QString& text) { return sign(text, getPrivateKey()); }

RSAUtil::SignResult RSAUtil::sign(const QString& text, const KeyResult& key) {
  const auto fail = [](const QString& error) {
    qWarning().noquote() << QStringLiteral("签名错误: ") + error;
    return SignResult{QString(), error};
  };
  if (!key.ok()) return fail(key.error.isEmpty() ? QStringLiteral("no private key") : key.error);

  const QByteArray message = signedBytes(text);
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // RSA keys sign with PKCS#1 v1.5 padding unless told otherwise.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.key.get()) != 1)
    return fail(takeOpenSslError("cannot set up SHA-256 with RSA"));
  size_t length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(message.constData());
  // With a null buffer this only reports the largest possible size; the second call signs and
  // stores the actual length, to which the buffer is then cut.
  if (EVP_DigestSign(context.get(), nullptr, &length, data, static_cast<size_t>(message.size())) != 1)
    return fail(takeOpenSslError("cannot size the signature"));
  QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                     static_cast<size_t>(message.size())) != 1)
    return fail(takeOpenSslError("signing failed"));
  signature.resize(static_cast<qsizetype>(length));
  return SignResult{QString::fromLatin1(signature.toBase64()), QString()};
}
