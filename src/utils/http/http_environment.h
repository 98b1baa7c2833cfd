#pragma once

#include <QString>

#include <optional>

// What the REST client reads from and does to the rest of the application:
// clock, signing key, preferences, texts, server addresses, log file, the
// loading overlay and the session. One place, so that the client's own logic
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

// Session pieces the login-expiry handling reaches.
bool isEmailLogin();
void setEmailLogin(bool signedIn);
// The overlay kit's default dismissal: the loading indicator when one shows,
// otherwise the top-most notice or dialog.
void defaultDismiss();
void fireLoginOutRefresh();
// Closes at most `max` open overlay routes (dialogs, sheets).
void popOverlayRoutes(int max);
void replaceRoute(const QString& route);

}  // namespace HttpEnvironment
