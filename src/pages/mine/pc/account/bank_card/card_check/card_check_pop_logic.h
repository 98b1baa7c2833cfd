#pragma once

#include "pages/mine/pc/account/bank_card/my_bank_card_state.h"
#include "router/qd_logic.h"
#include "services/bean/funds/city_model.h"
#include "services/bean/login/register_enum_info.h"

#include <optional>

// What the personal card view shows.
struct CardCheckPopState {
  QString realName;
  QString cardNumber;
  QString bankName;
  QString kfBankName;
  bool isOtherBank = true;
  bool showsBankRow = false;  // only while the bank list is in use
  qint64 queryId = 1;
  QList<RegisterEnumInfo> countryList;
  QList<CityModel> provinceList;
  QList<CityModel> cityList;
  QString country, province, city;
  std::optional<QString> cardProvince, cardCity;
};

// Controller of the personal card view: a card of a listed bank (only while
// the bank list is in use) has its country, province and city ids looked up
// once; every other card shows its free-text details without a lookup.
class CardCheckPopLogic : public QDLogic {
  Q_OBJECT
 public:
  CardCheckPopLogic(const MyBankCardState& cards, QList<RegisterEnumInfo> countries, bool hideCardBank,
                    QObject* parent = nullptr);

  CardCheckPopState* state() { return &state_; }
  void onInit() override { initModifyNormalBank(); }
  void initModifyNormalBank();

 Q_SIGNALS:
  void changed();

 private:
  CardCheckPopState state_;
};
