// Bank-card paths of the REST service: the card list, the area tree, the
// e-mail code and the personal and corporate saves and the unbinding. Each
// answers for the user the request's token belongs to: a code goes only to
// that user's own address, and a change needs that user's card code
// (EmailCodes) and a card of that user's.

#include "api_account/account_book.h"
#include "api_funds/bank_card_seed.h"
#include "api_funds/funds_demo_data.h"
#include "api_funds/funds_state.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

// Call it only with a check that failed: whatever is neither expired nor locked comes out as the
// wrong-code reply 900102, and kAccepted would too.
HttpResponse cardCodeRefusal(EmailCodes::Check check) {
  if (check == EmailCodes::Check::kExpired)
    return RestCore::envelope(QStringLiteral("900105"), QStringLiteral("验证码已过期，请重新获取"));
  if (check == EmailCodes::Check::kLocked) return RestParams::failure(EmailCodes::tooManyTriesText());
  return RestCore::envelope(QStringLiteral("900102"), QStringLiteral("验证码错误"));
}
HttpResponse cardUnknownRefusal() {
  return RestCore::envelope(QStringLiteral("900103"), QStringLiteral("银行卡不存在"));
}
// A card id the customer has no card of: another customer's gets the
// ownership reply.
HttpResponse notOwnCardRefusal(LocalBroker& broker, const RestCall& call, qint64 id) {
  // An id that has an owner gets the ownership reply; only an id without one falls through to
  // 900103.
  if (const std::optional<qint64> owner = FundsState::of(broker).cardOwner(id))
    return RestCore::of(broker).refuseForeign(call, QStringLiteral("银行卡"), *owner);
  return cardUnknownRefusal();
}

// The first blank text of `keys` as its refusal, or an over-long number.
std::optional<HttpResponse> cardTextRefusal(const RestCall& call,
                                            const QList<std::pair<const char*, const char*>>& keys,
                                            const QStringList& numbers) {
  // Fields are tried in the order of `keys`, so of several blank ones only the first is named.
  // Text made of spaces alone counts as blank.
  for (const auto& [key, label] : keys)
    if (RestParams::text(call, key).trimmed().isEmpty())
      return RestParams::failure(QStringLiteral("请输入") + QString::fromUtf8(label));
  // The length is taken as sent, spaces included: with the limit of 30, a number of 30 characters
  // passes and one of 31 is refused.
  for (const QString& key : numbers)
    if (RestParams::text(call, key).size() > BankCardSeed::kNumberLimit)
      return RestParams::failure(QStringLiteral("卡号/账号过长"));
  return std::nullopt;
}

// The card a save makes: an edited card keeps what the request does not carry.
QJsonObject savedPersonalCard(const RestCall& call, const QJsonObject& before, const QString& restBase) {
  // For a new card `before` is empty, so the id reads as 0 and the fallback name as "". The
  // number, branch and area come from the request alone; `before` supplies just the id and, for an
  // unlisted code, the bank name.
  const QString cardNo = RestParams::text(call, "cardNo");
  QJsonObject card = BankCardSeed::personalCard(
      before.value(QStringLiteral("id")).toInteger(), cardNo, RestParams::text(call, "bankCode"),
      RestParams::text(call, "branchName"), RestParams::text(call, "country"), RestParams::text(call, "province"),
      RestParams::text(call, "city"), restBase);
  // A code the broker does not list keeps the card's name.
  if (card.value(QStringLiteral("bankName")).toString().isEmpty())
    card.insert(QStringLiteral("bankName"), before.value(QStringLiteral("bankName")).toString());
  return card;
}

QJsonObject savedCorporateCard(const RestCall& call, const QJsonObject& before, const QString& restBase) {
  return BankCardSeed::corporateCard(before.value(QStringLiteral("id")).toInteger(), RestParams::text(call, "bankUser"),
                                     RestParams::text(call, "bankAccount"), RestParams::text(call, "bankName"),
                                     RestParams::text(call, "swiftCode"), RestParams::text(call, "pathCode"),
                                     RestParams::text(call, "bankAddress"), restBase);
}

using CardSaveBuilder = QJsonObject (*)(const RestCall&, const QJsonObject&, const QString&);

// What sets one save path apart from the other. `keys` must be present in the request but may be
// empty, `required` pairs a key that must not be blank with the label its refusal shows, `numbers`
// are held to the length limit, and `build` turns the accepted request into the card.
struct CardSaveRule {
  QStringList keys;
  QList<std::pair<const char*, const char*>> required;
  QStringList numbers;
  CardSaveBuilder build;
};

// Makes the handler both save paths share. The rule is captured by value because the handler runs
// long after this call returns; the broker is captured by reference and has to outlive the
// handler.
RestCoreHandler saveCardRoute(LocalBroker& broker, CardSaveRule rule) {
  return [&broker, rule](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, rule.keys)) return *missing;
    if (auto refused = cardTextRefusal(call, rule.required, rule.numbers)) return *refused;
    FundsState& state = FundsState::of(broker);
    QJsonObject before;
    const QString id = RestParams::text(call, "id");
    // An empty id asks for a new card, any other text names the card to edit. Text that is not a
    // number converts to 0 and is looked up as card 0.
    if (!id.isEmpty()) {
      before = state.card(call.uid, id.toLongLong());
      if (before.isEmpty()) return notOwnCardRefusal(broker, call, id.toLongLong());
    }
    // The code is checked after the fields and the card, so a request refused for one of those
    // never gets as far as the code check and the customer can correct it and send the same code
    // again.
    const EmailCodes::Check check = state.takeEmailCode(call.uid, RestParams::text(call, "code"));
    if (check != EmailCodes::Check::kAccepted) return cardCodeRefusal(check);
    QJsonObject card = rule.build(call, before, state.restBase());
    // The builder took id 0 from the empty `before`. Null replaces it, so saveCard is not handed 0
    // as if it were the id of an existing card.
    if (id.isEmpty()) card.insert(QStringLiteral("id"), QJsonValue::Null);
    state.saveCard(call.uid, card);
    return RestCore::ok();
  };
}

void installBankCards(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/user/queryUsersBank"), {"type"},
                         [&broker](const RestCall& call) {
                           // The type has to be "1" or "2", but it does not select cards: both
                           // values get the same list, that of the token's customer.
                           const QString type = RestParams::text(call, "type");
                           if (type != QLatin1String("1") && type != QLatin1String("2"))
                             return RestParams::failure(QStringLiteral("type 参数错误"));
                           return RestCore::ok(FundsState::of(broker).cards(call.uid));
                         });
  RestParams::serve(core, QStringLiteral("Customer/user/queryAreaList"), {"id"}, [](const RestCall& call) {
    return QJsonValue(FundsDemoData::areas(RestParams::text(call, "id")));
  });
  // Country, province and city have to be sent but may be empty, since they are in the keys and
  // not among the required texts. A card of another bank, for example, can come without an area.
  core.handle(
      "POST", QStringLiteral("FinanceAppAPI/user/saveUserBank"),
      saveCardRoute(broker,
                    CardSaveRule{{"id", "cardNo", "bankCode", "branchName", "country", "province", "city", "code"},
                                 {{"cardNo", "卡号/账号"}, {"bankCode", "开户行"}, {"branchName", "详细信息"}},
                                 {QStringLiteral("cardNo")},
                                 savedPersonalCard}));
  // Here each key except the id and the code must also hold text. The bank is given by name rather
  // than by code, so the builder has no bank code to work from.
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/saveOrganBank"),
              saveCardRoute(broker, CardSaveRule{{"id", "bankUser", "bankAccount", "bankName", "swiftCode", "pathCode",
                                                  "bankAddress", "code"},
                                                 {{"bankUser", "银行账户名"},
                                                  {"bankAccount", "银行账号"},
                                                  {"bankName", "银行名称"},
                                                  {"swiftCode", "SWIFT代码"},
                                                  {"pathCode", "汇款路径号码"},
                                                  {"bankAddress", "银行地址"}},
                                                 {QStringLiteral("bankAccount")},
                                                 savedCorporateCard}));
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/unbundUserBank"), [&broker](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"id", "code"})) return *missing;
    FundsState& state = FundsState::of(broker);
    // An id that is not a number becomes 0 and then has to pass the same ownership check as any
    // other.
    const qint64 id = RestParams::text(call, "id").toLongLong();
    if (!state.ownsCard(call.uid, id)) return notOwnCardRefusal(broker, call, id);
    // A customer keeps at least one card: with two cards the removal goes on and leaves one, with
    // one it is refused. The test comes before the code check, so a removal that cannot happen
    // does not reach it.
    if (state.cards(call.uid).size() <= 1) return RestParams::failure(QStringLiteral("该银行卡不可删除"));
    const EmailCodes::Check check = state.takeEmailCode(call.uid, RestParams::text(call, "code"));
    if (check != EmailCodes::Check::kAccepted) return cardCodeRefusal(check);
    state.removeCard(call.uid, id);
    return RestCore::ok();
  });
  // The request must carry a type, but its value is not read. Success is reported without the code
  // itself, which the reply never contains.
  core.handle("POST", QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg"), [&broker](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"email", "type"})) return *missing;
    const BrokerUser* user = AccountBook::of(broker).user(call.uid);
    const QString email = RestParams::text(call, "email");
    // The address must be the one in the customer's account, compared without regard to case, so a
    // signed-in user cannot have a card code sent elsewhere.
    if (!user || email.compare(user->mail, Qt::CaseInsensitive) != 0)
      return RestParams::failure(QStringLiteral("邮箱地址与账户不符"));
    if (!FundsState::of(broker).sendEmailCode(call.uid, email))
      return RestParams::failure(EmailCodes::tooManyCodesText());
    return RestCore::ok();
  });
}

}  // namespace

QD_BROKER_MODULE(api_bank_cards, installBankCards)
