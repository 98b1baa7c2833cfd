#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

class QObject;

// Static helpers every page uses to show amounts and texts: thousands
// separators, rounding, big-number units, e-mail masking, caret placement,
// and opening addresses in the system browser. Groups of helpers live in
// their own source files.
//
// Rounding is that of DecimalText::fixed (exact binary value, ties away from
// zero). Text that is no number never throws: each helper says what it answers.
class QDUtils {
 public:
  // A text field's content with a collapsed caret.
  struct EditingValue {
    QString text;
    qsizetype cursor = 0;   // offset in UTF-16 units
    bool upstream = false;  // caret affinity
    bool operator==(const EditingValue& other) const = default;
  };

  // Why an address could not be opened; no error means it was handed over.
  struct LaunchResult {
    QString error;  // "Could not launch " + the address (never a token)
    bool ok() const { return error.isEmpty(); }
  };

  // --- amounts -------------------------------------------------------------

  // Thousands separators in the integer part. Without `toFixed` a text keeps
  // its own decimals and a number is written in its shortest form; with it
  // the value is rounded to that many places first. Text that is no number
  // comes back unchanged; a non-finite number gives "--".
  static QString formatMoney(const QString& text, std::optional<int> toFixed = std::nullopt);
  static QString formatMoney(double value, std::optional<int> toFixed = std::nullopt);
  // From a reply field: a null or absent value gives "--".
  static QString formatMoney(const QJsonValue& value, std::optional<int> toFixed = std::nullopt);

  // Abbreviates big values with units ("万"/"亿" in zh_CN, " T"/" M"/" B"
  // otherwise); smaller and negative values get separators and 2 (NoZero: 0)
  // decimals. Without a locale argument the text layer's current one is used.
  static QString bigNumChange(double value);
  static QString bigNumChange(double value, const QString& locale);
  static QString bigNumChangeNoZero(double value);
  static QString bigNumChangeNoZero(double value, const QString& locale);

  // "1,234.00 HKD"; "--" for empty text, text that is no number, and amounts
  // that round to 0.
  static QString getEndResultStr(const QString& text, const QString& cny = QStringLiteral("HKD"), int toFixed = 2);
  // Like getEndResultStr with the currency appended without a space.
  static QString getOptionStr(const QString& text, const QString& currency = QString(), int toFixed = 2);

  // fixed(value, 2) without separators; "" for text that is no number / no value.
  static QString stringByValueString(const QString& text);
  static QString stringByValueDouble(std::optional<double> value);

  // The number rounded to `places` decimals; nothing for text that is no number.
  static std::optional<double> stringToDouble(const QString& text, int places);
  // A non-finite value comes back unchanged.
  static double doubleToDouble(double value, int places);

  // Decimal number text with optional sign, fraction and exponent (surrounding
  // white space allowed); nothing otherwise.
  static std::optional<double> parseNumber(const QString& text);

  // --- texts ---------------------------------------------------------------

  // "abcdef@x.com" → "a*****f@x.com"; a local part of up to 2 characters stays.
  static QString emailStar(const QString& text);
  static bool isEmail(const QString& text);
  // The text with the caret at its start (upstream) or after its end.
  static EditingValue cursorLeft(const QString& text);
  static EditingValue cursorRight(const QString& text);

  // MD5 of the UTF-8 bytes, as 32 lower-case hexadecimal digits (the form in
  // which passwords are sent).
  static QString stringMD5(const QString& text);

  // --- frozen users (qd_utils_frozen.cpp) ----------------------------------

  // Whether the stored signed-in user is frozen (state 2); answered on the
  // GUI thread while `context` exists. No stored user is not frozen.
  static void isFrozen(QObject* context, std::function<void(bool)> done);
  // The frozen notice, as a toast.
  static void showFreezeTips();

  // --- system browser --------------------------------------------------------

  // Opens the address through the URL launcher seam.
  static LaunchResult launchInWebViewOrVC(const QString& address);
  // Opens an export page: the REST base address, `path` and a query of
  // `params` plus the brand, version and session values.
  static LaunchResult launchExportWeb(const QString& path, const OrderedJsonMap& params = {});
  // The export address; `withToken` false leaves the token's value out (for
  // the console and error texts).
  static QString exportWebAddress(const QString& path, const OrderedJsonMap& params, bool withToken);
};
