/*
 * Runs the personal card form: it fills the state from the card list, takes the picks from the
 * event bus, fetches areas and builds the final request. A form is in one of two shapes, listed
 * bank with country, province, city and branch, or other bank with free text, and isOtherBank
 * decides which checks and request fields apply. Show methods ask the view to open a list, the
 * matching choose methods store the result, and changed tells the view to read the state again.
 * onInit starts the subscriptions and onClose ends them.
 */
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_logic.h"

#include "services/api/bank_card_api.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

namespace {

void toastCardKey(const char* key) { Seams::toast().toast(Texts::tr(QString::fromUtf8(key))); }
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

QString MyCardPopLogic::detailTemplate() {
  return QStringList{QStringLiteral("Beneficiary's Name/账户名："), QStringLiteral("Beneficiary's Bank/银行名称："),
                     QStringLiteral("Swift Code/Swift代码："), QStringLiteral("Bank Address/银行地址："),
                     QStringLiteral("Bank Code/银行代码：")}
      .join(u'\n');
}

// With an entry of id 86 in the list, "86" gives 86 and that entry's name; "87" without an entry
// keeps 87 with an empty name; "abc" gives 1 with an empty name. An entry that has no id matches
// nothing.
std::pair<qint64, QString> MyCardPopLogic::countryOf(const QString& country, const QList<RegisterEnumInfo>& countries) {
  // Shown as it stands in both languages.
  if (country.isEmpty()) return {1, QStringLiteral("中国大陆")};
  bool decimal = false;
  const qint64 id = country.toLongLong(&decimal);
  // Not a decimal number: no country matches; the lookup takes id 1.
  if (!decimal) return {1, QString()};
  for (const RegisterEnumInfo& entry : countries)
    if (entry.id == id) return {id, entry.name.value_or(QString())};
  return {id, QString()};
}

// The result points into the caller's list, so it must not be kept beyond that list's life or a
// change to it. Null means either no value or no match.
const CityModel* MyCardPopLogic::nodeOf(const QList<CityModel>& nodes, const std::optional<QString>& value) {
  if (!value) return nullptr;
  for (const CityModel& node : nodes)
    if (node.valueText() == *value) return &node;
  return nullptr;
}

MyCardPopLogic::MyCardPopLogic(const MyBankCardState& cards, QList<RegisterEnumInfo> banks,
                               QList<RegisterEnumInfo> countries, bool hideCardBank, OpenCode openCode, QObject* parent)
    : QDLogic(parent), hideCardBank_(hideCardBank), openCode_(std::move(openCode)) {
  state_.bankCardList = std::move(banks);
  state_.countryList = std::move(countries);
  state_.realName = cards.realName;
  // Must follow the assignment of countryList, where an edited card's country name is looked up.
  fillFromCards(cards);
}

MyCardPopLogic::~MyCardPopLogic() = default;

void MyCardPopLogic::fillFromCards(const MyBankCardState& cards) {
  // Modify mode without a selected card falls back to a new card, so the dereference below is
  // reached only with a card present.
  state_.isModify = cards.isModify && cards.selectCard;
  if (!state_.isModify) {
    state_.isOtherBank = hideCardBank_;
    state_.bankCode = hideCardBank_ ? QString::fromLatin1(BankListModel::kOtherBankCode) : QString();
    // Set as it stands: not a key of the text tables.
    state_.kfBankName = hideCardBank_ ? QStringLiteral("其他银行") : QString();
    // This text only seeds the details box; the request takes kfBankName, which edits of the box
    // overwrite.
    state_.detailText = detailTemplate();
    return;
  }
  const BankListModel& card = *cards.selectCard;
  state_.cardId = card.id;
  state_.cardNumber = card.cardNoEdit;
  state_.accountText = card.cardNoEdit;
  state_.bankName = card.bankName;
  state_.bankCode = card.bankCode;
  state_.kfBankName = card.branchName;
  // A hidden bank row forces the free-text shape even on a card of a listed bank.
  if (!cards.isOtherBank && !hideCardBank_) {
    state_.isOtherBank = false;
    const auto [id, name] = countryOf(card.country, state_.countryList);
    state_.queryId = id;
    state_.country = name;
    state_.provinceId = card.province;
    state_.cityId = card.city;
    // The codes are kept twice: provinceId and cityId go into the request, while cardProvince and
    // cardCity stay as the keys for finding the names once the areas are fetched.
    state_.cardProvince = card.province;
    state_.cardCity = card.city;
    state_.branchText = card.branchName;
    return;
  }
  state_.isOtherBank = true;
  state_.detailText = card.branchName;
}

// An event that carries no choice is ignored. The subscriptions are kept in members so that
// onClose can cancel them.
void MyCardPopLogic::onInit() {
  initModifyNormalBank();
  EventBus& bus = EventBus::instance();
  bankChoice_ = bus.on<EventPopBankResult>(this, bound([this](const EventPopBankResult& e) {
                                             if (e.bank) chooseBank(*e.bank);
                                           }));
  countryChoice_ = bus.on<EventPopCountryResult>(this, bound([this](const EventPopCountryResult& e) {
                                                   if (e.country) chooseCountry(*e.country);
                                                 }));
  provinceChoice_ = bus.on<EventPopProvinceResult>(this, bound([this](const EventPopProvinceResult& e) {
                                                     if (e.province) chooseProvince(*e.province);
                                                   }));
  cityChoice_ = bus.on<EventPopCityResult>(this, bound([this](const EventPopCityResult& e) {
                                             if (e.city) chooseCity(*e.city);
                                           }));
}

// A submit runs this twice, from submitCard and then from the dialog's closeEvent, so each step
// here has to bear repeating.
void MyCardPopLogic::onClose() {
  beginClose();
  bankChoice_.cancel();
  countryChoice_.cancel();
  provinceChoice_.cancel();
  cityChoice_.cancel();
}

// A card holds only area codes, so the province tree of its country is fetched to turn them into
// names. New cards and cards of another bank have no area rows to fill and skip the request.
void MyCardPopLogic::initModifyNormalBank() {
  if (!state_.isModify || state_.isOtherBank) return;
  BankCardApi::getCountryCity(this, ReqCountryCity{QString::number(state_.queryId)},
                              bound([this](const QList<CityModel>& provinces) {
                                state_.provinceList = provinces;
                                const CityModel* province = nodeOf(provinces, state_.cardProvince);
                                // Without a match the names stay empty and the ids keep the card's
                                // own codes. The city is searched only among the children of the
                                // matched province.
                                if (province) {
                                  state_.province = province->label;
                                  state_.provinceId = province->valueText();
                                  state_.cityList = province->children;
                                  if (const CityModel* city = nodeOf(province->children, state_.cardCity)) {
                                    state_.city = city->label;
                                    state_.cityId = city->valueText();
                                  }
                                }
                                Q_EMIT changed();
                              }),
                              bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void MyCardPopLogic::changeOtherInfoBorderColor(bool focused) {
  // Taps in the other fields call this in both shapes; the test keeps a listed bank, or an
  // unchanged state, from causing a needless refresh.
  if (!state_.isOtherBank || state_.detailFocused == focused) return;
  state_.detailFocused = focused;
  Q_EMIT changed();
}

void MyCardPopLogic::changeCardNumber(const QString& text) { state_.cardNumber = text; }

void MyCardPopLogic::changeBranchNameValue(const QString& text) { state_.kfBankName = text; }

void MyCardPopLogic::showOtherDetail() {
  Q_EMIT editFinishRequested();
  Q_EMIT detailHelpRequested();
}

void MyCardPopLogic::showBankList() {
  Q_EMIT editFinishRequested();
  changeOtherInfoBorderColor(false);
  Q_EMIT listRequested(PickList::Bank);
}

void MyCardPopLogic::showCountryList() {
  Q_EMIT editFinishRequested();
  Q_EMIT listRequested(PickList::Country);
}

void MyCardPopLogic::showProvinceList() {
  Q_EMIT editFinishRequested();
  if (!state_.countryChosen) {
    toastCardKey("请选择国家/地区");
    return;
  }
  // Fetched again at every tap; a failure or a malformed reply opens nothing.
  BankCardApi::getCountryCity(this, ReqCountryCity{QString::number(state_.queryId)},
                              bound([this](const QList<CityModel>& provinces) {
                                // Stored before the signal, because the view builds the list from
                                // the state as soon as it is told to open it.
                                state_.provinceList = provinces;
                                Q_EMIT listRequested(PickList::Province);
                              }),
                              bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

// Nothing is fetched here: the cities are the children stored with the chosen province.
void MyCardPopLogic::showCityList() {
  if (!state_.provinceChosen) {
    toastCardKey("请选择开户省");
    return;
  }
  Q_EMIT editFinishRequested();
  Q_EMIT listRequested(PickList::City);
}

void MyCardPopLogic::chooseBank(const RegisterEnumInfo& bank) {
  Q_EMIT listDismissRequested();
  state_.bankName = bank.name.value_or(QString());
  // A bank without a code counts as a listed bank.
  state_.bankCode = bank.code.value_or(QString());
  // With the bank row hidden the form stays in the shape it was filled with, whatever bank an
  // event brings.
  if (!hideCardBank_) state_.isOtherBank = state_.bankCode == QLatin1String(BankListModel::kOtherBankCode);
  state_.country.clear();
  state_.province.clear();
  state_.city.clear();
  state_.kfBankName.clear();
  // The area ids are left as they were; the cleared flags make submitCard refuse a listed bank
  // until new picks have replaced them.
  state_.countryChosen = state_.provinceChosen = state_.cityChosen = false;
  Q_EMIT changed();
}

void MyCardPopLogic::chooseCountry(const RegisterEnumInfo& country) {
  Q_EMIT listDismissRequested();
  state_.country = country.name.value_or(QString());
  // A country without an id is queried as 1, the same fallback as in countryOf.
  state_.queryId = country.id.value_or(1);
  state_.province.clear();
  state_.city.clear();
  state_.countryChosen = true;
  state_.provinceChosen = state_.cityChosen = false;
  Q_EMIT changed();
}

void MyCardPopLogic::chooseProvince(const CityModel& province) {
  Q_EMIT listDismissRequested();
  state_.province = province.label;
  state_.provinceId = province.valueText();
  // The city list must change together with the province, and the old city is dropped since it
  // belongs to the former one.
  state_.cityList = province.children;
  state_.city.clear();
  state_.countryChosen = state_.provinceChosen = true;
  state_.cityChosen = false;
  Q_EMIT changed();
}

void MyCardPopLogic::chooseCity(const CityModel& city) {
  Q_EMIT listDismissRequested();
  state_.city = city.label;
  state_.cityId = city.valueText();
  state_.countryChosen = state_.provinceChosen = state_.cityChosen = true;
  Q_EMIT changed();
}

ReqBankCard MyCardPopLogic::request() const {
  ReqBankCard r;
  if (state_.isModify && state_.cardId) r.id = QString::number(*state_.cardId);
  r.cardNo = state_.cardNumber;
  // For another bank, country, province and city are not filled in. Otherwise the country goes out
  // as the decimal text of its id, so 1 becomes "1".
  if (!state_.isOtherBank) {
    r.country = QString::number(state_.queryId);
    r.province = state_.provinceId;
    r.city = state_.cityId;
  }
  r.bankCode = state_.bankCode;
  r.branchName = state_.kfBankName;
  return r;
}

// The checks follow the rows from top to bottom and stop at the first failure, so one message is
// shown at a time and the dialog stays open.
void MyCardPopLogic::submitCard() {
  Q_EMIT editFinishRequested();
  changeOtherInfoBorderColor(false);
  if (blank(state_.cardNumber)) return toastCardKey("请输入卡号/账号");
  if (state_.isOtherBank) {
    if (blank(state_.kfBankName)) return toastCardKey("请输入详细信息");
  } else {
    if (state_.bankName.isEmpty()) return toastCardKey("请选择开户行");
    if (!state_.countryChosen) return toastCardKey("请选择国家/地区");
    if (!state_.provinceChosen) return toastCardKey("请选择开户省");
    if (!state_.cityChosen) return toastCardKey("请选择开户市");
    if (blank(state_.kfBankName)) return toastCardKey("请输入开户支行");
  }
  // Everything needed after closing is copied to locals, so the callback does not depend on this
  // object once closeRequested is out.
  const ReqBankCard built = request();
  const bool isModify = state_.isModify;
  const OpenCode open = openCode_;
  onClose();
  Q_EMIT closeRequested();
  if (open) open(built, isModify);
}
