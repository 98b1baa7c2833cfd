#pragma once

#include "pages/setting/modify_phone_logic.h"
#include "widgets/dialog/form_dialog.h"

class ChooserBox;
class InputFilterLineEdit;
class QLabel;
class QPushButton;

// "修改手机号": the address the code goes to, the code with its button, the
// country (a tap opens the country pop), the new number (digits only) and
// "确认修改". Nothing is masked.
class ModifyPhonePage final : public FormDialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 300;
  static constexpr int kFormHeight = 262;
  static constexpr int kLabelWidth = 60;
  static constexpr int kFieldWidth = 230;
  static constexpr int kFieldHeight = 26;
  static constexpr int kCodeWidth = 134;
  static constexpr int kCodeButtonWidth = 90;
  static constexpr int kButtonMinWidth = 80;
  static constexpr int kButtonHeight = 34;
  static constexpr int kPopOffsetY = 26;

  explicit ModifyPhonePage(QWidget* window);

  ModifyPhoneLogic* logic() const { return logic_; }
  QLabel* mailBox() const { return mail_; }
  InputFilterLineEdit* codeField() const { return code_; }
  QPushButton* codeButton() const { return codeButton_; }
  QPushButton* areaBox() const { return area_; }
  InputFilterLineEdit* mobileField() const { return mobile_; }
  QPushButton* confirmButton() const { return confirm_; }

  // Opens the country pop under the area box; nothing without a list.
  void showCountryList();

 protected:
  void onCloseIcon() override;

 private:
  ModifyPhoneLogic* logic_;
  QLabel* mail_;
  InputFilterLineEdit* code_;
  QPushButton* codeButton_;
  QPushButton* area_;
  InputFilterLineEdit* mobile_;
  QPushButton* confirm_;
};

// Opens the phone change over `window`.
class ModifyPhone {
 public:
  static ModifyPhonePage* modifyPhoneDialog(QWidget* window);
};
