/*
 * Builds the JSON cards customers start with and those the save routes store, so both have the
 * same shape. Each card begins as a record with every key present and empty; the personal or
 * corporate builder then fills in its own fields, the masked number and the logo address. One bank
 * table backs the name and logo lookups as well as the logo pictures served over REST. The
 * starting cards draw their ids from the caller's counter, which moves on by one per card.
 */
#include "api_funds/bank_card_seed.h"

#include "api_account/demo_account.h"
#include "api_account/demo_users.h"

namespace {

// Gives "" when the code is unlisted or no base is known, so a card never carries half an address.
// A "/" at the end of the base is cut because the path already begins with one.
QString seedLogoAddress(const QString& restBase, const QString& code) {
  const QString path = BankCardSeed::logoPath(code);
  if (path.isEmpty() || restBase.isEmpty()) return QString();
  return (restBase.endsWith(u'/') ? restBase.chopped(1) : restBase) + path;
}

// Six texts, the id and ten more texts make the 17 keys. A builder that leaves a field alone thus
// still sends it as "", not as a missing key.
QJsonObject seedEmptyCard(qint64 id) {
  QJsonObject card;
  for (const char* key : {"cardNo", "cardNoEdit", "bankName", "cardType", "logo", "backImg"})
    card.insert(QLatin1String(key), QString());
  card.insert(QStringLiteral("id"), id);
  for (const char* key : {"bankCode", "province", "country", "city", "branchName", "bankUser", "bankAccount",
                          "swiftCode", "pathCode", "bankAddress"})
    card.insert(QLatin1String(key), QString());
  return card;
}

const QString kSeedOtherBankDetails = QStringLiteral(
    "Beneficiary's Name/账户名：CHEN SHILI\n"
    "Beneficiary's Bank/银行名称：NORTHSEA TRUST BANK\n"
    "Swift Code/Swift代码：NSTBGB2L\n"
    "Bank Address/银行地址：12 Harbour Lane, London\n"
    "Bank Code/银行代码：402817");

}  // namespace

namespace BankCardSeed {

// Built on the first call and kept for the rest of the run, so the reference stays valid. Colours
// are 0xAARRGGBB; the leading FF makes them opaque. A bank added here gets its name lookup, its
// logo path and its served picture together.
const QList<Bank>& banks() {
  static const QList<Bank> list{
      {"012", "中国银行（香港）", 0xFFB81C22},  {"004", "汇丰银行", 0xFFDB0011},
      {"003", "渣打银行", 0xFF0473EA},          {"024", "恒生银行", 0xFF00847F},
      {"020", "招商永隆银行", 0xFFC8102E},      {"072", "中国工商银行（亚洲）", 0xFFC7000B},
      {kOtherBankCode, "其他银行", 0xFF8A8F99},
  };
  return list;
}

QString bankName(const QString& code) {
  for (const Bank& bank : banks())
    if (code == QLatin1String(bank.code)) return QString::fromUtf8(bank.name);
  return QString();
}

// The logo routes are registered under this same path, so a change here moves the address in the
// cards and the served picture alike.
QString logoPath(const QString& code) {
  for (const Bank& bank : banks())
    if (code == QLatin1String(bank.code)) return QStringLiteral("/bank/logos/%1.png").arg(code);
  return QString();
}

QString maskedNumber(const QString& number) {
  const QString digits = QString(number).remove(u' ');
  // Up to eight characters, the first and last four would already show everything, so the number
  // is returned whole: "8866" stays "8866".
  if (digits.size() <= 8) return digits;
  // The middle is eight stars whatever the length: the 15 digits "012875000123456" become "0128
  // **** **** 3456", just as a 16-digit number would look.
  return digits.left(4) + QStringLiteral(" **** **** ") + digits.right(4);
}

QJsonObject personalCard(qint64 id, const QString& cardNoEdit, const QString& bankCode, const QString& branchName,
                         const QString& country, const QString& province, const QString& city,
                         const QString& restBase) {
  QJsonObject card = seedEmptyCard(id);
  card.insert(QStringLiteral("cardNo"), maskedNumber(cardNoEdit));
  // The full number stays beside the masked one, exactly as it was passed in, spaces included.
  card.insert(QStringLiteral("cardNoEdit"), cardNoEdit);
  card.insert(QStringLiteral("bankName"), bankName(bankCode));
  card.insert(QStringLiteral("cardType"), QStringLiteral("储蓄卡"));
  card.insert(QStringLiteral("logo"), seedLogoAddress(restBase, bankCode));
  card.insert(QStringLiteral("bankCode"), bankCode);
  card.insert(QStringLiteral("country"), country);
  card.insert(QStringLiteral("province"), province);
  card.insert(QStringLiteral("city"), city);
  card.insert(QStringLiteral("branchName"), branchName);
  return card;
}

// The parameter `bankName` hides the function of that name here. With no bank code given,
// "bankCode" stays "" and the logo has to be found by comparing names; a name that is not listed
// leaves the logo "".
QJsonObject corporateCard(qint64 id, const QString& accountName, const QString& accountNo, const QString& bankName,
                          const QString& swiftCode, const QString& pathCode, const QString& bankAddress,
                          const QString& restBase) {
  QJsonObject card = seedEmptyCard(id);
  card.insert(QStringLiteral("cardNo"), maskedNumber(accountNo));
  card.insert(QStringLiteral("cardNoEdit"), accountNo);
  card.insert(QStringLiteral("bankName"), bankName);
  card.insert(QStringLiteral("cardType"), QStringLiteral("对公账户"));
  // A listed bank of that name lends its logo.
  for (const Bank& bank : banks())
    if (bankName == QString::fromUtf8(bank.name))
      card.insert(QStringLiteral("logo"), seedLogoAddress(restBase, QLatin1String(bank.code)));
  card.insert(QStringLiteral("bankAccount"), accountName);
  card.insert(QStringLiteral("swiftCode"), swiftCode);
  card.insert(QStringLiteral("pathCode"), pathCode);
  card.insert(QStringLiteral("bankAddress"), bankAddress);
  return card;
}

QJsonArray cardsFor(qint64 uid, const QString& restBase, qint64& nextId) {
  QJsonArray out;
  const auto personal = [&](const char* number, const char* code, const QString& branch, const char* country,
                            const char* province, const char* city) {
    out.append(personalCard(nextId++, QString::fromLatin1(number), QString::fromLatin1(code), branch,
                            QString::fromLatin1(country), QString::fromLatin1(province), QString::fromLatin1(city),
                            restBase));
  };
  const auto corporate = [&](const QString& name, const char* number, const char* bank, const char* swift,
                             const char* route, const char* address) {
    out.append(corporateCard(nextId++, name, QString::fromLatin1(number), QString::fromUtf8(bank),
                             QString::fromLatin1(swift), QString::fromLatin1(route), QString::fromUtf8(address),
                             restBase));
  };
  switch (uid) {
    case DemoAccount::kUserId: {
      // Another bank with free-text details, a 4-character number whose logo
      // nobody serves, and a listed bank with its area.
      personal("6222020200018801", kOtherBankCode, kSeedOtherBankDetails, "", "", "");
      personal("8866", "004", QStringLiteral("铜锣湾分行"), "", "440000", "440300");
      // A value read from a QJsonArray is a copy, so the changed card has to be written back.
      // Index 1 is the card appended just above; another card put before it would get the logo
      // instead.
      out[1] = [&] {
        QJsonObject card = out.at(1).toObject();
        card.insert(QStringLiteral("logo"), QString::fromLatin1(kUnreachableLogo));
        return card;
      }();
      personal("6217856000125678", "012", QStringLiteral("北京西单支行"), "1", "110000", "110100");
      break;
    }
    case DemoUsers::kOrganId:
      // The bank names must match the table letter for letter, or the card gets no logo.
      corporate(QStringLiteral("演示机构"), "012875000123456", "中国银行（香港）", "BKCHHKHH", "012-875",
                "香港中环花园道1号");
      corporate(QStringLiteral("演示机构"), "004500888123001", "汇丰银行", "HSBCHKHH", "004-500",
                "香港中环皇后大道中1号");
      break;
    case DemoUsers::kCorporateId:
      corporate(QStringLiteral("示例企业"), "003447000555002", "渣打银行", "SCBLHKHH", "003-447",
                "香港中环德辅道中4-4A号");
      corporate(QStringLiteral("示例企业"), "024286000777003", "恒生银行", "HASEHKHH", "024-286",
                "香港中环德辅道中83号");
      break;
    default:
      // The number is derived from the uid so that customers differ: uid 42 gives
      // 6225880000000042, listed as "6225 **** **** 0042". The temporary byte array lives until
      // the call ends, which is long enough because `personal` copies the text.
      personal(QString::number(6225880000000000LL + uid).toLatin1().constData(), "024", QStringLiteral("旺角分行"), "2",
               "810001", "810101");
      break;
  }
  return out;
}

}  // namespace BankCardSeed
