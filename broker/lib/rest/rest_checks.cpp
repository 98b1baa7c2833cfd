/*
 * Judges a request by its date, its signature and its parameters, and records a separate result
 * for each. A POST goes to the upload check or the JSON check depending on its content type, and
 * both end in the same test of the common parameters. The checks write into one outcome, whose
 * failure text keeps the first reason given, so the order date, signature, parameters decides
 * which reason is reported.
 */
#include "rest_checks.h"

#include "crypto/signature_verifier.h"
#include "form_query.h"

#include "customers/customer_config_manager.h"
#include "utils/http/signed_value_rule.h"

#include <QRegularExpression>

const MultipartPart* RestCheckOutcome::file() const {
  for (const MultipartPart& part : files) {
    // A plain field named "file" does not count; the part needs a file name as well. The pointer
    // leads into the files list and lasts only as long as that list is unchanged.
    if (part.name == QLatin1String("file") && part.fileName) return &part;
  }
  return nullptr;
}

RestChecks::RestChecks(const BuildSettings& settings)
    : signing_(settings.signing), verifier_(std::make_unique<SignatureVerifier>(settings.rsaPublicKeyPem)) {
  CustomerConfigManager::init();
  marketNo_ = CustomerConfigManager::customerConfig().requestMarketNo();
  versionNo_ = CustomerConfigManager::customerConfig().versionCode();
}

RestChecks::~RestChecks() = default;

RestCheckOutcome RestChecks::check(const HttpRequest& request, qint64 nowMs, qint64 windowMs) const {
  RestCheckOutcome out;
  out.method = request.method;
  out.path = request.path;
  out.dateOk = checkDate(request, nowMs, windowMs, out);
  // Runs even when the date has failed, so the outcome shows the result of each check on its own.
  out.signatureOk = checkSignature(request, out);
  if (request.method == "POST") {
    // A multipart content type without a boundary does not count as an upload, and its body is
    // then judged as JSON.
    out.upload = MultipartBody::boundary(request.header("Content-Type")).has_value();
    out.paramsOk = out.upload ? checkUpload(request, out) : checkPost(request, out);
  } else {
    out.paramsOk = true;  // GETs carry no parameters
  }
  return out;
}

namespace {

void failWith(RestCheckOutcome& out, const QString& why) {
  if (out.failure.isEmpty()) out.failure = why;
}

std::optional<qint64> decimal(const QByteArray& text) {
  // Eighteen digits always fit a qint64, whose largest value has nineteen, so the conversion
  // cannot overflow. A sign or an empty header does not match.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
  if (!digits.match(QString::fromLatin1(text)).hasMatch()) return std::nullopt;
  return text.toLongLong();
}

// Whether the query text `text` carries the same value as the body's `value`.
bool sameValue(const OrderedJsonValue& value, const QString& text) {
  if (value.isString()) return value.toString() == text;
  if (value.isNull()) return text.isEmpty();
  // Wrapping the text as a JSON value compares it by the parser's rules: "12" becomes {"v":12} and
  // equals the number 12, while a bare word does not parse and counts as different.
  const auto parsed = OrderedJsonMap::parse(QByteArray("{\"v\":") + text.toUtf8() + '}');
  if (!parsed) return false;
  return parsed->value(QStringLiteral("v")) == value;
}

}  // namespace

bool RestChecks::checkDate(const HttpRequest& request, qint64 nowMs, qint64 windowMs, RestCheckOutcome& out) const {
  const std::optional<qint64> date = decimal(request.header("current_date"));
  if (!date) return failWith(out, QStringLiteral("current_date missing or not decimal milliseconds")), false;
  // The window reaches both ways and includes its ends: at 10000 with a window of 5000, dates from
  // 5000 to 15000 pass.
  if (qAbs(*date - nowMs) > windowMs)
    return failWith(out, QStringLiteral("current_date outside the allowed window")), false;
  return true;
}

bool RestChecks::checkSignature(const HttpRequest& request, RestCheckOutcome& out) const {
  const std::optional<qint64> date = decimal(request.header("current_date"));
  // The verified text is the decimal form of the value this rule derives from the date. Without a
  // readable date there is no value, so the signature fails too, though the date's reason stays
  // the one reported.
  const std::optional<qint64> value = date ? SignedValueRule::apply(*date, signing_) : std::nullopt;
  if (!value || !verifier_->verify(QString::number(*value), QString::fromLatin1(request.header("sign_data")))) {
    failWith(out, QStringLiteral("sign_data does not verify"));
    return false;
  }
  return true;
}

bool RestChecks::checkPost(const HttpRequest& request, RestCheckOutcome& out) const {
  const std::optional<OrderedJsonMap> body = OrderedJsonMap::parse(request.body);
  if (!body) return failWith(out, QStringLiteral("body is not a JSON object")), false;
  // Stored before the comparison with the query, so the outcome carries the parameters even when
  // that fails.
  out.params = *body;
  const auto query = FormQuery::decode(request.query);
  // Equal sizes keep the index below valid for both lists. Order counts as well: a=1&b=2 does not
  // match a body that lists b first.
  bool same = query.size() == body->size();
  for (qsizetype i = 0; same && i < query.size(); ++i) {
    const auto& [key, value] = body->entries().at(i);
    same = query.at(i).first == key && sameValue(value, query.at(i).second);
  }
  if (!same) return failWith(out, QStringLiteral("query differs from the JSON body")), false;
  return checkCommon(*body, false, out);
}

bool RestChecks::checkUpload(const HttpRequest& request, RestCheckOutcome& out) const {
  const auto boundary = MultipartBody::boundary(request.header("Content-Type"));
  const auto parts = boundary ? MultipartBody::parse(request.body, *boundary) : std::nullopt;
  if (!parts) return failWith(out, QStringLiteral("multipart body malformed")), false;
  for (const MultipartPart& part : *parts) {
    if (part.fileName) {
      out.files.append(part);
    } else {
      out.params.insert(part.name, QString::fromUtf8(part.data));
    }
  }
  bool ok = true;
  if (!request.query.isEmpty()) ok = false, failWith(out, QStringLiteral("upload carries a query"));
  if (out.file() == nullptr) ok = false, failWith(out, QStringLiteral("upload has no part \"file\""));
  // checkCommon stands before "ok" so that it runs even after an upload fault; a reason already
  // recorded above is kept.
  return checkCommon(out.params, true, out) && ok;
}

bool RestChecks::checkCommon(const OrderedJsonMap& params, bool asText, RestCheckOutcome& out) const {
  static const QStringList keys{QStringLiteral("marketNo"), QStringLiteral("versionNo"), QStringLiteral("token"),
                                QStringLiteral("uid"),      QStringLiteral("userid"),    QStringLiteral("language")};
  for (const QString& key : keys) {
    // Only presence is tested here; the values of versionNo, marketNo and language are compared
    // below.
    if (!params.contains(key)) return failWith(out, QStringLiteral("common parameter %1 missing").arg(key)), false;
  }
  const OrderedJsonValue version = params.value(QStringLiteral("versionNo"));
  // Multipart fields arrive as text, so the number is compared in its decimal form. A JSON body
  // must carry a real integer: with version 12, the string "12" fails there.
  const bool versionOk = asText ? version.toString() == QString::number(versionNo_)
                                : version.isInteger() && version.toInteger() == versionNo_;
  if (!versionOk) return failWith(out, QStringLiteral("common parameter versionNo wrong")), false;
  if (params.value(QStringLiteral("marketNo")).toString() != marketNo_)
    return failWith(out, QStringLiteral("common parameter marketNo wrong")), false;
  const QString language = params.value(QStringLiteral("language")).toString();
  if (language != QLatin1String("zh") && language != QLatin1String("en"))
    return failWith(out, QStringLiteral("common parameter language wrong")), false;
  return true;
}
