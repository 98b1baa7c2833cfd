#pragma once

#include "pages/setting/modify_email_logic.h"
#include "widgets/dialog/form_dialog.h"

class InputFilterLineEdit;
class QLabel;
class QPushButton;

// "修改邮箱": the old masked address, the new one, the code with its button
// and "确认修改". Nothing is masked.
class ModifyEmailPage final : public FormDialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 300;
  static constexpr int kFormHeight = 200;
  static constexpr int kFieldWidth = 225;
  static constexpr int kFieldHeight = 26;
  static constexpr int kCodeWidth = 134;
  static constexpr int kCodeButtonWidth = 90;  // "获取验证码" needs 70 inside the button's padding
  static constexpr int kButtonMinWidth = 80;
  static constexpr int kButtonHeight = 34;

  explicit ModifyEmailPage(QWidget* window);

  ModifyEmailLogic* logic() const { return logic_; }
  QLabel* oldMailBox() const { return oldMail_; }
  InputFilterLineEdit* mailField() const { return mail_; }
  InputFilterLineEdit* codeField() const { return code_; }
  QPushButton* codeButton() const { return codeButton_; }
  QPushButton* confirmButton() const { return confirm_; }

 protected:
  void onCloseIcon() override;

 private:
  ModifyEmailLogic* logic_;
  QLabel* oldMail_;
  InputFilterLineEdit* mail_;
  InputFilterLineEdit* code_;
  QPushButton* codeButton_;
  QPushButton* confirm_;
};

// Opens the e-mail change over `window`.
class ModifyEmail {
 public:
  static ModifyEmailPage* modifyEmailDialog(QWidget* window);
};
