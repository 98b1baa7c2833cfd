#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>
#include <QPointer>

class BaseDialogTitleBar;
class DialogButton;
class MyAlertFieldPage;
class MyCardOrganPopLogic;

// The corporate card form: six entry rows and "提交"; 360 wide with 220-wide
// fields in Simplified Chinese, 385 and 245 in the other language.
class MyCardOrganPopPage final : public Dialog {
 public:
  MyCardOrganPopPage(QWidget* window, MyCardOrganPopLogic* logic);

  static int dialogWidth();
  static int fieldWidth();

  MyCardOrganPopLogic* logic() const;
  MyAlertFieldPage* field(int index) const { return fields_.at(index); }
  DialogButton* submitButton() const { return submit_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<MyCardOrganPopLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  QList<MyAlertFieldPage*> fields_;
  DialogButton* submit_;
};
