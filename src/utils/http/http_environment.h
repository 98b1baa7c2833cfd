#pragma once

#include <QString>

#include <optional>

// What the REST client reads from and does to the rest of the application:
// clock, signing key, preferences, texts, server addresses, log file and the
// loading overlay. One place, so that the client's own logic
// stays free of those services' details.
namespace HttpEnvironment {

qint64 nowMs();
// RSA signature (Base64) of `text` under the build's key; nothing on failure.
std::optional<QString> sign(const QString& text);

QString marketNo();  // "PC_" + market number + "_Windows"
qint64 versionCode();
QString token();  // "" when none is stored
qint64 userId();  // 0 when none is stored
// Whether the text layer's current locale is exactly zh_CN.
bool isZhCnLocale();
QString apiBaseUrl();

// Appends a line to the diagnostic log file, not awaited.
void appendLog(const QString& line);

// The loading indicator alone.
void showLoading();
void dismissLoading();

}  // namespace HttpEnvironment
