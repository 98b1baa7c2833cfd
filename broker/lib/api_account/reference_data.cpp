/*
 * Builds the fixed JSON reference data: exchange rates and the choice lists for forms. The lists
 * are put together from option() entries, through simpleList() for plain ones and through
 * countries() and banks() where entries carry codes or nested cities. Nothing is cached or shared;
 * each call builds its result afresh. rateValue() reads the same table that rates() returns, so
 * both give the same figures.
 */
#include "reference_data.h"

#include <QString>
#include <QStringList>

namespace {

// Values stay text, so the digits go out as written: "1.0000" and "7.19500" keep their trailing
// zeros.
QJsonObject rate(const char* name, const char* value) {
  return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                     {QStringLiteral("value"), QString::fromLatin1(value)}};
}

// Every entry has the same fields, whichever list it is in, and several repeat one value under two
// names: the id as number and as text, the key as dicno and dictionary_key, the content also as
// name. A dictionaryNo that is not a number would become 0.
QJsonObject option(qint64 id, const QString& dictionaryNo, qint64 key, const QString& content, const QString& code = {},
                   const QString& countryCode = {}, const QJsonArray& cities = {}) {
  return QJsonObject{{QStringLiteral("id"), id},
                     {QStringLiteral("area_id"), QString::number(id)},
                     {QStringLiteral("dicno"), key},
                     {QStringLiteral("remark"), QString()},
                     {QStringLiteral("content"), content},
                     {QStringLiteral("cityList"), cities},
                     {QStringLiteral("dictionary_key"), key},
                     {QStringLiteral("dictionary_no"), dictionaryNo.toLongLong()},
                     {QStringLiteral("name"), content},
                     {QStringLiteral("code"), code},
                     {QStringLiteral("country_code"), countryCode}};
}

// A simple list: one entry per content, keys from 1.
QJsonArray simpleList(const QString& dictionaryNo, const QStringList& contents, qint64 firstId) {
  // Ids count up from firstId while keys and codes restart at 1: with firstId 300 the second entry
  // has id 301, key 2 and code "2". The callers space their lists 10 ids apart, so a list of more
  // than 10 entries would run into the ids of the next.
  QJsonArray out;
  for (qsizetype i = 0; i < contents.size(); ++i) {
    out.append(option(firstId + i, dictionaryNo, i + 1, contents.at(i), QString::number(i + 1)));
  }
  return out;
}

// Cities are entries of dictionary 0 with keys from 1 within their country, so only the id tells
// cities of different countries apart. Their codes and city lists stay empty.
QJsonArray cities(qint64 firstId, const QStringList& names) {
  QJsonArray out;
  for (qsizetype i = 0; i < names.size(); ++i) out.append(option(firstId + i, QStringLiteral("0"), i + 1, names.at(i)));
  return out;
}

// The letters such as "CN" go out as code and the dialling prefix such as "86" as country_code.
// Ids and keys follow the order of the table, so a country added anywhere but at the end renumbers
// those after it.
QJsonArray countries() {
  struct Country {
    const char* name;
    const char* code;
    const char* dial;
    QStringList cities;
  };
  const QList<Country> table{
      {"中国大陆",
       "CN",
       "86",
       {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("深圳"), QStringLiteral("广州")}},
      {"中国香港", "HK", "852", {QStringLiteral("香港岛"), QStringLiteral("九龙"), QStringLiteral("新界")}},
      {"中国澳门", "MO", "853", {QStringLiteral("澳门半岛"), QStringLiteral("氹仔")}},
      {"中国台湾", "TW", "886", {QStringLiteral("台北"), QStringLiteral("高雄")}},
      {"新加坡", "SG", "65", {}},
      {"马来西亚", "MY", "60", {QStringLiteral("吉隆坡")}},
      {"美国", "US", "1", {QStringLiteral("纽约"), QStringLiteral("旧金山")}},
      {"加拿大", "CA", "1", {QStringLiteral("多伦多"), QStringLiteral("温哥华")}},
      {"英国", "GB", "44", {QStringLiteral("伦敦")}},
      {"澳大利亚", "AU", "61", {QStringLiteral("悉尼"), QStringLiteral("墨尔本")}},
      {"日本", "JP", "81", {QStringLiteral("东京")}},
      {"韩国", "KR", "82", {QStringLiteral("首尔")}},
      {"泰国", "TH", "66", {}},
      {"德国", "DE", "49", {}},
      {"法国", "FR", "33", {}},
      {"新西兰", "NZ", "64", {}},
      {"阿联酋", "AE", "971", {}},
      {"菲律宾", "PH", "63", {}},
  };
  QJsonArray out;
  qint64 cityId = 1000;
  for (qsizetype i = 0; i < table.size(); ++i) {
    const Country& c = table.at(i);
    const QJsonArray list = cities(cityId, c.cities);
    // Each country takes a block of 100 city ids, even one without cities: the first has 1000 to
    // 1003, the second starts at 1100. Adding a city thus leaves the ids of other countries alone,
    // as long as a country has at most 100.
    cityId += 100;
    // Ids from 1: the card forms take 1 for "中国大陆".
    out.append(option(i + 1, QStringLiteral("10"), i + 1, QString::fromUtf8(c.name), QString::fromLatin1(c.code),
                      QString::fromLatin1(c.dial), list));
  }
  return out;
}

QJsonArray banks() {
  const QStringList names{QStringLiteral("中国银行（香港）"), QStringLiteral("汇丰银行"),
                          QStringLiteral("渣打银行"),         QStringLiteral("恒生银行"),
                          QStringLiteral("招商永隆银行"),     QStringLiteral("中国工商银行（亚洲）")};
  // Matched to the names by position, so both lists must have the same length and order. The codes
  // are text because their leading zeros count.
  const QStringList codes{QStringLiteral("012"), QStringLiteral("004"), QStringLiteral("003"),
                          QStringLiteral("024"), QStringLiteral("020"), QStringLiteral("072")};
  QJsonArray out;
  for (qsizetype i = 0; i < names.size(); ++i)
    out.append(option(200 + i, QStringLiteral("9"), i + 1, names.at(i), codes.at(i)));
  // A bank that is not in the list: the card forms switch to free-text details.
  out.append(option(200 + names.size(), QStringLiteral("9"), names.size() + 1, QStringLiteral("其他银行"),
                    QStringLiteral("QTYH")));
  return out;
}

}  // namespace

// RATE_USD_HKD_STOCK_BUY appears twice, first as 7.8123 and last as 7.9000. rateValue() takes the
// first; a reader that lets later entries overwrite earlier ones ends up with the last.
QJsonArray ReferenceData::rates() {
  return QJsonArray{rate("RATE_USD_HKD_STOCK_BUY", "7.8123"),  rate("RATE_USD_HKD_STOCK_SELL", "7.7856"),
                    rate("RATE_CNH_HKD_STOCK_BUY", "1.0862"),  rate("RATE_CNH_HKD_STOCK_SELL", "1.0795"),
                    rate("RATE_CNY_HKD_STOCK_BUY", "1.0871"),  rate("RATE_CNY_HKD_STOCK_SELL", "1.0788"),
                    rate("RATE_CNY_CNH_STOCK_BUY", "1.0020"),  rate("RATE_CNY_CNH_STOCK_SELL", "1.0000"),
                    rate("RATE_USD_CNY_STOCK_BUY", "7.19500"), rate("RATE_USD_CNY_STOCK_SELL", "7.1230"),
                    rate("RATE_USD_HKD_STOCK_BUY", "7.9000")};
}

// The first entry with the name wins. An unknown name gives 1, which leaves an amount multiplied
// or divided by it unchanged.
double ReferenceData::rateValue(const QString& name) {
  for (const QJsonValue& entry : rates())
    if (entry[QLatin1String("name")].toString() == name) return entry[QLatin1String("value")].toString().toDouble();
  return 1;
}

QJsonObject ReferenceData::selectLists() {
  // Built once and placed under both countrytype and appcountrytype, so the two lists agree in ids
  // and keys. The keys of taxCountries are its own: there 1 is "中国香港", while here 1 is "中国大陆".
  const QJsonArray countryList = countries();
  const QJsonObject lists{
      {QStringLiteral("assetsources"),
       simpleList(QStringLiteral("1"),
                  {QStringLiteral("工资收入"), QStringLiteral("投资收益"), QStringLiteral("经营所得")}, 300)},
      {QStringLiteral("assettype"),
       simpleList(QStringLiteral("2"), {QStringLiteral("现金"), QStringLiteral("股票"), QStringLiteral("房产")}, 310)},
      {QStringLiteral("netasset"),
       simpleList(QStringLiteral("3"),
                  {QStringLiteral("100万以下"), QStringLiteral("100万-500万"), QStringLiteral("500万以上")}, 320)},
      {QStringLiteral("annualincome"),
       simpleList(QStringLiteral("4"),
                  {QStringLiteral("20万以下"), QStringLiteral("20万-100万"), QStringLiteral("100万以上")}, 330)},
      {QStringLiteral("jobtype"),
       simpleList(QStringLiteral("5"), {QStringLiteral("受雇"), QStringLiteral("自雇"), QStringLiteral("退休")}, 340)},
      {QStringLiteral("companytype"),
       simpleList(QStringLiteral("6"), {QStringLiteral("上市公司"), QStringLiteral("私营企业")}, 350)},
      {QStringLiteral("position"),
       simpleList(QStringLiteral("7"), {QStringLiteral("职员"), QStringLiteral("经理"), QStringLiteral("董事")}, 360)},
      {QStringLiteral("accounttype"),
       simpleList(QStringLiteral("8"), {QStringLiteral("现金账户"), QStringLiteral("融资账户")}, 370)},
      {QStringLiteral("banktype"), banks()},
      {QStringLiteral("countrytype"), countryList},
      {QStringLiteral("appcountrytype"), countryList},
      {QStringLiteral("industry"),
       simpleList(QStringLiteral("11"), {QStringLiteral("金融"), QStringLiteral("科技"), QStringLiteral("制造")}, 380)},
      {QStringLiteral("taxCountries"),
       simpleList(QStringLiteral("12"), {QStringLiteral("中国香港"), QStringLiteral("中国大陆")}, 390)},
  };
  return QJsonObject{{QStringLiteral("data"), lists}};
}
