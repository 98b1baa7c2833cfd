#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QString>

// The banks the broker knows and the cards each customer starts with. Cards
// carry the 17 keys of the client's card record, texts as JSON text and "id"
// as a JSON integer; "logo" points at a picture the broker serves itself.
namespace BankCardSeed {

struct Bank {
  const char* code;
  const char* name;
  QRgb colour;  // of its logo
};

// The listed banks of the select list "banktype", then "QTYH" (a bank that is
// not in the list).
const QList<Bank>& banks();
// The bank's name; "" for a code the broker does not know.
QString bankName(const QString& code);
// Where the logo of `code` lies on the REST server (an unknown code has none).
QString logoPath(const QString& code);
// A logo address nobody answers (a closed port on the loopback).
inline constexpr char kUnreachableLogo[] = "http://127.0.0.1:9/bank/logos/missing.png";

inline constexpr char kOtherBankCode[] = "QTYH";
inline constexpr int kNumberLimit = 30;

// A personal card as the list gives it back.
QJsonObject personalCard(qint64 id, const QString& cardNoEdit, const QString& bankCode, const QString& branchName,
                         const QString& country, const QString& province, const QString& city, const QString& restBase);
// A corporate account as the list gives it back.
QJsonObject corporateCard(qint64 id, const QString& accountName, const QString& accountNo, const QString& bankName,
                          const QString& swiftCode, const QString& pathCode, const QString& bankAddress,
                          const QString& restBase);
// "6217 **** **** 5678": the list's masked form of a number.
QString maskedNumber(const QString& number);

// The cards `uid` starts with; ids are taken from `nextId`.
QJsonArray cardsFor(qint64 uid, const QString& restBase, qint64& nextId);

}  // namespace BankCardSeed
