#pragma once

#include "pages/setting/modify_pwd_logic.h"
#include "widgets/dialog/form_dialog.h"

#include <functional>

class InputFilterLineEdit;
class QPushButton;

// The password-change dialog: old, new and repeated password, masked, and
// "确认修改". After a success it closes, empties its fields and calls
// `onSuccess` (the local sign-out).
class ModifyPwdPage : public FormDialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 300;
  static constexpr int kFirstGap = 20;
  static constexpr int kRowGap = 14;
  static constexpr int kButtonGap = 80;
  static constexpr int kFieldWidth = 230;
  static constexpr int kFieldHeight = 28;
  static constexpr int kButtonMinWidth = 80;
  static constexpr int kButtonHeight = 34;

  ModifyPwdPage(QWidget* window, ModifyPwdLogic::Kind kind, std::function<void()> onSuccess);

  ModifyPwdLogic* logic() const { return logic_; }
  InputFilterLineEdit* oldField() const { return old_; }
  InputFilterLineEdit* newField() const { return new_; }
  InputFilterLineEdit* repeatField() const { return repeat_; }
  QPushButton* confirmButton() const { return confirm_; }

 private:
  ModifyPwdLogic* logic_;
  InputFilterLineEdit* old_;
  InputFilterLineEdit* new_;
  InputFilterLineEdit* repeat_;
  QPushButton* confirm_;
};
