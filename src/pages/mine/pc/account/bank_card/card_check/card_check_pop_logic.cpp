/*
 * Turns the selected card into the state the personal card view shows. The constructor copies what
 * the card itself holds and resolves the country from the given list; initModifyNormalBank() then
 * requests the provinces and matches the card's province and city against the answer.
 */
#include "pages/mine/pc/account/bank_card/card_check/card_check_pop_logic.h"

#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/seams/toast.h"

CardCheckPopLogic::CardCheckPopLogic(const MyBankCardState& cards, QList<RegisterEnumInfo> countries, bool hideCardBank,
                                     QObject* parent)
    : QDLogic(parent) {
  state_.realName = cards.realName;
  state_.countryList = std::move(countries);
  state_.showsBankRow = !hideCardBank;
  if (!cards.selectCard) return;
  const BankListModel& card = *cards.selectCard;
  state_.cardNumber = card.cardNoEdit;
  state_.bankName = card.bankName;
  state_.kfBankName = card.branchName;
  // In the other cases, no selected card included, isOtherBank keeps its default of true and no
  // lookup is made.
  if (!cards.isOtherBank && !hideCardBank) {
    state_.isOtherBank = false;
    const auto [id, name] = MyCardPopLogic::countryOf(card.country, state_.countryList);
    state_.queryId = id;
    state_.country = name;
    state_.cardProvince = card.province;
    state_.cardCity = card.city;
  }
}

void CardCheckPopLogic::initModifyNormalBank() {
  if (state_.isOtherBank) return;
  BankCardApi::getCountryCity(
      this, ReqCountryCity{QString::number(state_.queryId)}, bound([this](const QList<CityModel>& provinces) {
        state_.provinceList = provinces;
        // The city is searched only among the children of the province found, so an unknown
        // province leaves both names empty.
        if (const CityModel* province = MyCardPopLogic::nodeOf(provinces, state_.cardProvince)) {
          state_.province = province->label;
          state_.cityList = province->children;
          if (const CityModel* city = MyCardPopLogic::nodeOf(province->children, state_.cardCity))
            state_.city = city->label;
        }
        // Emitted without a match too.
        Q_EMIT changed();
      }),
      bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}
