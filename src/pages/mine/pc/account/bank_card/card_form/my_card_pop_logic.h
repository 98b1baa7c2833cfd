#pragma once

#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_state.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_state.h"
#include "router/qd_logic.h"
#include "services/bean/funds/req_bank_card.h"
#include "utils/eventbus/event_subscription.h"

#include <functional>

// Controller of the personal card form. `hideCardBank` true (this build)
// leaves out the bank row: a new card is of another bank with free-text
// details and an edited card always opens in that shape. Otherwise the bank,
// country, province and city come from pick lists whose choices arrive on
// the event bus. The submit checks in order, then hands a ReqBankCard to the
// verification dialog.
class MyCardPopLogic final : public QDLogic {
  Q_OBJECT
 public:
  enum class PickList { Bank, Country, Province, City };
  using OpenCode = std::function<void(const ReqBankCard& request, bool isModify)>;

  // The five template lines of a new card's details box.
  static QString detailTemplate();
  // The country of a card's "country" text: its id (1 when empty or not a
  // decimal number) and its name ("中国大陆" when empty, "" when unknown).
  static std::pair<qint64, QString> countryOf(const QString& country, const QList<RegisterEnumInfo>& countries);
  // The first node whose value, as decimal text, is `value`.
  static const CityModel* nodeOf(const QList<CityModel>& nodes, const std::optional<QString>& value);

  MyCardPopLogic(const MyBankCardState& cards, QList<RegisterEnumInfo> banks, QList<RegisterEnumInfo> countries,
                 bool hideCardBank, OpenCode openCode, QObject* parent = nullptr);
  ~MyCardPopLogic() override;

  MyCardPopState* state() { return &state_; }
  bool hideCardBank() const { return hideCardBank_; }

  void onInit() override;
  void onClose() override;
  // The area of an edited card of a listed bank.
  void initModifyNormalBank();
  void submitCard();
  void changeOtherInfoBorderColor(bool focused);
  void changeCardNumber(const QString& text);
  void changeBranchNameValue(const QString& text);
  void showOtherDetail();
  void showBankList();
  void showCountryList();
  void showProvinceList();
  void showCityList();

  // The choices of the pick lists.
  void chooseBank(const RegisterEnumInfo& bank);
  void chooseCountry(const RegisterEnumInfo& country);
  void chooseProvince(const CityModel& province);
  void chooseCity(const CityModel& city);

  // The request of the state as it stands.
  ReqBankCard request() const;

 Q_SIGNALS:
  void changed();
  // The view ends text editing.
  void editFinishRequested();
  // The view opens the list under its row (the state holds the entries).
  void listRequested(MyCardPopLogic::PickList list);
  void detailHelpRequested();
  // A choice arrived: the view closes the open list.
  void listDismissRequested();
  void closeRequested();

 private:
  void fillFromCards(const MyBankCardState& cards);

  MyCardPopState state_;
  bool hideCardBank_;
  OpenCode openCode_;
  EventSubscription bankChoice_, countryChoice_, provinceChoice_, cityChoice_;
};
