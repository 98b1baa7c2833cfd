/*
 * Maps an option position between JSON and OptionsPositionInfo while keeping absent values apart
 * from zero or empty ones. Numbers are held as optionals, and most texts use a null QString to
 * mean absent; toJson turns both back into null under their keys instead of dropping them. A few
 * texts get a non-null default and are written directly. Exercises are nested records read by
 * OptionExerciseInfo, and a bad one under review rejects the whole position.
 */
#include "services/bean/option/options_position_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

namespace {

// Uses isNull() and not isEmpty(): a null QString, which fromJson stores for a missing key,
// becomes JSON null, while an empty but non-null one is still written as text.
OrderedJsonValue textOrNull(const QString& text) { return text.isNull() ? OrderedJsonValue() : OrderedJsonValue(text); }

}  // namespace

// The id is held as a double, so it is cast to an integer before formatting. QString::number on
// the double 1234567 would give "1.23457e+06"; the cast gives "1234567". An absent id gives a null
// text, but an id of 0 gives "0".
QString OptionsPositionInfo::idText() const { return id ? QString::number(qint64(*id)) : QString(); }

// The fallback 2 applies only when the status is absent. A status of 0 is present and is returned
// as 0, since the optional is tested and not its value.
qint64 OptionsPositionInfo::statusOr2() const { return status ? qint64(*status) : 2; }

std::optional<OptionsPositionInfo> OptionsPositionInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  // Absent becomes a null QString, the mark that textOrNull looks for when writing. A non-null
  // default here would turn missing keys into texts in the output.
  auto text = [&in](const char* key) { return in.text(QString::fromLatin1(key)).value_or(QString()); };
  // For the keys that toJson writes without textOrNull. The default is a non-null QString, so a
  // missing key comes out as text and not as null. Moving a key between the two lambdas means
  // changing its line in toJson too.
  auto textOrEmpty = [&in](const char* key) { return in.text(QString::fromLatin1(key), QStringLiteral("")); };
  // No default is given, so a missing number stays an empty optional and is not mistaken for a
  // real 0.
  auto number = [&in](const char* key) { return in.number(QString::fromLatin1(key)); };
  OptionsPositionInfo r;
  r.id = number("id");
  r.marketId = number("marketId");
  r.marketType = in.integer(QStringLiteral("marketType"));
  r.contractNo = text("contractNo");
  r.buySelldirection = text("buySelldirection");
  r.mType = number("mType");
  r.principal = text("principal");
  r.principalCny = text("principalCny");
  r.canNominalPrincipal = textOrEmpty("canNominalPrincipal");
  r.canNominalPrice = text("canNominalPrice");
  r.isCanNominal = number("isCanNominal");
  r.optionFeeCurrency = text("optionFeeCurrency");
  r.settlePriceCurrency = text("settlePriceCurrency");
  r.feeRate = text("feeRate");
  r.openPrice = number("openPrice");
  r.price = number("price");
  r.innerCode = text("innerCode");
  r.commodity = text("commodity");
  r.code = text("code");
  r.dueDate = text("dueDate");
  r.canNominalDate = text("canNominalDate");
  r.structStr = text("structStr");
  r.cny = text("cny");
  r.timeLimit = text("timeLimit");
  r.tradeDate = text("tradeDate");
  r.optionFee = text("optionFee");
  r.optionRate = text("optionRate");
  r.stopType = number("stopType");
  r.stopTypeStr = text("stopTypeStr");
  r.stopDate = text("stopDate");
  r.settleMoney = text("settleMoney");
  r.file1 = text("file1");
  r.file2 = text("file2");
  r.status = number("status");
  r.statusStr = text("statusStr");
  r.ykmoney = text("ykmoney");
  r.lastPrice = textOrEmpty("lastPrice");
  r.optionexerciseList = in.list<OptionExerciseInfo>(QStringLiteral("optionexerciseList"));
  // A missing object is replaced by an empty one, which OptionExerciseInfo accepts and turns into
  // a record with id 0. The member is therefore filled in either case, and id 0 tells that nothing
  // is under review.
  const QJsonObject review = in.object(QStringLiteral("checkOptionexerciseList")).value_or(QJsonObject());
  if (std::optional<OptionExerciseInfo> check = OptionExerciseInfo::fromJson(review)) {
    r.checkOptionexerciseList = *check;
  } else {
    // The nested record was read by its own reader, so its failure is unknown to this one. It is
    // passed on here, before ok() is asked; otherwise a malformed exercise would look like id 0.
    in.fail(QStringLiteral("checkOptionexerciseList"));
  }
  r.accountCurrency = text("accountCurrency");
  r.proftRate = text("proftRate");
  r.optionStyleStr = textOrEmpty("optionStyleStr");
  if (!in.ok()) return std::nullopt;
  return r;
}

// The set of keys is fixed: absent members appear as null, not as gaps. The exercise under review
// is written as an object even when it is the default record, with id 0.
OrderedJsonMap OptionsPositionInfo::toJson() const {
  return OrderedJsonMap{{QStringLiteral("id"), jsonOrNull(id)},
                        {QStringLiteral("marketId"), jsonOrNull(marketId)},
                        {QStringLiteral("marketType"), jsonOrNull(marketType)},
                        {QStringLiteral("contractNo"), textOrNull(contractNo)},
                        {QStringLiteral("buySelldirection"), textOrNull(buySelldirection)},
                        {QStringLiteral("mType"), jsonOrNull(mType)},
                        {QStringLiteral("principal"), textOrNull(principal)},
                        {QStringLiteral("principalCny"), textOrNull(principalCny)},
                        {QStringLiteral("canNominalPrincipal"), canNominalPrincipal},
                        {QStringLiteral("canNominalPrice"), textOrNull(canNominalPrice)},
                        {QStringLiteral("isCanNominal"), jsonOrNull(isCanNominal)},
                        {QStringLiteral("optionFeeCurrency"), textOrNull(optionFeeCurrency)},
                        {QStringLiteral("settlePriceCurrency"), textOrNull(settlePriceCurrency)},
                        {QStringLiteral("feeRate"), textOrNull(feeRate)},
                        {QStringLiteral("openPrice"), jsonOrNull(openPrice)},
                        {QStringLiteral("price"), jsonOrNull(price)},
                        {QStringLiteral("innerCode"), textOrNull(innerCode)},
                        {QStringLiteral("commodity"), textOrNull(commodity)},
                        {QStringLiteral("code"), textOrNull(code)},
                        {QStringLiteral("dueDate"), textOrNull(dueDate)},
                        {QStringLiteral("canNominalDate"), textOrNull(canNominalDate)},
                        {QStringLiteral("structStr"), textOrNull(structStr)},
                        {QStringLiteral("cny"), textOrNull(cny)},
                        {QStringLiteral("timeLimit"), textOrNull(timeLimit)},
                        {QStringLiteral("tradeDate"), textOrNull(tradeDate)},
                        {QStringLiteral("optionFee"), textOrNull(optionFee)},
                        {QStringLiteral("optionRate"), textOrNull(optionRate)},
                        {QStringLiteral("stopType"), jsonOrNull(stopType)},
                        {QStringLiteral("stopTypeStr"), textOrNull(stopTypeStr)},
                        {QStringLiteral("stopDate"), textOrNull(stopDate)},
                        {QStringLiteral("settleMoney"), textOrNull(settleMoney)},
                        {QStringLiteral("file1"), textOrNull(file1)},
                        {QStringLiteral("file2"), textOrNull(file2)},
                        {QStringLiteral("status"), jsonOrNull(status)},
                        {QStringLiteral("statusStr"), textOrNull(statusStr)},
                        {QStringLiteral("ykmoney"), textOrNull(ykmoney)},
                        {QStringLiteral("lastPrice"), lastPrice},
                        {QStringLiteral("optionexerciseList"), jsonList(optionexerciseList)},
                        {QStringLiteral("checkOptionexerciseList"), checkOptionexerciseList.toJson()},
                        {QStringLiteral("accountCurrency"), textOrNull(accountCurrency)},
                        {QStringLiteral("proftRate"), textOrNull(proftRate)},
                        {QStringLiteral("optionStyleStr"), optionStyleStr}};
}
