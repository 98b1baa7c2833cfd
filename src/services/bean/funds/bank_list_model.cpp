/*
 * Maps a bank card to and from JSON by tables: two key arrays give names and order, and
 * leadingField and trailingField give the member at the same index. fromJson and toJson both walk
 * the leading keys, then "id", then the trailing keys. cardTail stays outside both and is filled
 * by listWithTails.
 */
#include "services/bean/funds/bank_list_model.h"

#include "services/bean/common/json_field_reader.h"

#include <QJsonArray>

namespace {

// The text members in their order, around "id" (which comes after "backImg").
constexpr const char* kLeadingKeys[] = {"cardNo", "cardNoEdit", "bankName", "cardType", "logo", "backImg"};
constexpr const char* kTrailingKeys[] = {"bankCode", "province",    "country",   "city",     "branchName",
                                         "bankUser", "bankAccount", "swiftCode", "pathCode", "bankAddress"};

// The order must match kLeadingKeys: index 1 pairs "cardNoEdit" with card.cardNoEdit. The index is
// not checked, and the pointer lives only as long as `card`.
QString* leadingField(BankListModel& card, int index) {
  QString* fields[] = {&card.cardNo, &card.cardNoEdit, &card.bankName, &card.cardType, &card.logo, &card.backImg};
  return fields[index];
}

// Paired with kTrailingKeys in the same way; its ten entries make 9 the last valid index.
QString* trailingField(BankListModel& card, int index) {
  QString* fields[] = {&card.bankCode, &card.province,    &card.country,   &card.city,     &card.branchName,
                       &card.bankUser, &card.bankAccount, &card.swiftCode, &card.pathCode, &card.bankAddress};
  return fields[index];
}

}  // namespace

std::optional<BankListModel> BankListModel::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  BankListModel card;
  for (int i = 0; i < int(std::size(kLeadingKeys)); ++i)
    *leadingField(card, i) = in.text(QLatin1String(kLeadingKeys[i]), QString());
  card.id = in.integer(QStringLiteral("id"), 0);
  for (int i = 0; i < int(std::size(kTrailingKeys)); ++i)
    *trailingField(card, i) = in.text(QLatin1String(kTrailingKeys[i]), QString());
  if (!in.ok()) return std::nullopt;
  return card;
}

std::optional<QList<BankListModel>> BankListModel::listFromJson(const QJsonValue& json) {
  if (!json.isArray()) return std::nullopt;
  QList<BankListModel> out;
  for (const QJsonValue& element : json.toArray()) {
    if (!element.isObject()) return std::nullopt;
    std::optional<BankListModel> card = fromJson(element.toObject());
    if (!card) return std::nullopt;
    out.append(std::move(*card));
  }
  return out;
}

OrderedJsonMap BankListModel::toJson() const {
  // The field helpers need a card that is not const, so this const method reads its members
  // through a copy.
  BankListModel copy = *this;
  OrderedJsonMap out;
  for (int i = 0; i < int(std::size(kLeadingKeys)); ++i)
    out.insert(QLatin1String(kLeadingKeys[i]), *leadingField(copy, i));
  out.insert(QStringLiteral("id"), id);
  for (int i = 0; i < int(std::size(kTrailingKeys)); ++i)
    out.insert(QLatin1String(kTrailingKeys[i]), *trailingField(copy, i));
  return out;
}

std::optional<QList<BankListModel>> BankListModel::listWithTails(const QJsonValue& json) {
  std::optional<QList<BankListModel>> cards = listFromJson(json);
  // A rejected list passes through as nothing; an empty one stays an empty list.
  if (cards)
    for (BankListModel& card : *cards) card.cardTail = tailOf(card.cardNoEdit);
  return cards;
}

QString BankListModel::tailOf(const QString& cardNoEdit) {
  // "12345" gives "2345" but "1234" gives "", so a short number is never shown whole as its own
  // tail.
  return cardNoEdit.size() > 4 ? cardNoEdit.right(4) : QString();
}
