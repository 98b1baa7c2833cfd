#pragma once

#include "services/bean/funds/city_model.h"
#include "services/bean/login/register_enum_info.h"

#include <QList>
#include <QString>

#include <optional>

// The personal card form's state: its shape, the lists of its pickers, what
// its rows show and what the submit sends.
struct MyCardPopState {
  bool isOtherBank = false;  // details box; false: country, province, city, branch
  QList<RegisterEnumInfo> bankCardList;
  QList<RegisterEnumInfo> countryList;
  QList<CityModel> provinceList;
  QList<CityModel> cityList;
  QString cardNumber;
  QString bankName;
  QString country, province, city;
  QString kfBankName;  // the branch, or the whole details text; sent as "branchName"
  qint64 queryId = 1;  // the chosen country's id
  QString bankCode;
  std::optional<QString> provinceId, cityId;
  QString realName;
  bool countryChosen = false, provinceChosen = false, cityChosen = false;
  bool detailFocused = false;
  // What the entry boxes start with.
  QString accountText, branchText, detailText;

  bool isModify = false;
  std::optional<qint64> cardId;                   // the edited card
  std::optional<QString> cardProvince, cardCity;  // the edited card's area, for the lookup
};
