#pragma once

#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_logic.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

class BaseDialogTitleBar;
class DialogButton;
class FieldDisablePage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class MyBankOtherPage;

// The personal card form, 400 × 410: the holder, the number, the bank row
// (only when the bank list is in use), then the country, province, city and
// branch of a listed bank or the details box of another bank, and "提交".
// Lists open under their row; the help panel of the details box in the
// window's centre.
class MyCardPopPage final : public Dialog {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 410;

  MyCardPopPage(QWidget* window, MyCardPopLogic* logic);

  MyCardPopLogic* logic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  FieldDisablePage* nameRow() const { return name_; }
  MyAlertFieldPage* numberField() const { return number_; }
  // nullptr when the bank list is not in use.
  MyAlertButtonPage* bankRow() const { return bank_; }
  MyAlertButtonPage* countryRow() const { return country_; }
  MyAlertButtonPage* provinceRow() const { return province_; }
  MyAlertButtonPage* cityRow() const { return city_; }
  MyAlertFieldPage* branchField() const { return branch_; }
  QWidget* listedBankRows() const { return listed_; }
  MyBankOtherPage* detailsBox() const { return details_; }
  DialogButton* submitButton() const { return submit_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refresh();
  void openList(MyCardPopLogic::PickList list);
  void openHelp();

  QPointer<MyCardPopLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  FieldDisablePage* name_;
  MyAlertFieldPage* number_;
  MyAlertButtonPage* bank_ = nullptr;
  QWidget* listed_;
  MyAlertButtonPage* country_;
  MyAlertButtonPage* province_;
  MyAlertButtonPage* city_;
  MyAlertFieldPage* branch_;
  MyBankOtherPage* details_;
  DialogButton* submit_;
};
