#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>
#include <QPointer>

#include <functional>

class BaseDialogTitleBar;
class InputFilterLineEdit;
class QPushButton;
class QVBoxLayout;

// The one frame of form dialogs (the settings tabs' changes, the password
// recovery): a fixed panel with a title bar over a form, a backdrop that
// ignores taps. The fields it keeps are wiped whenever the dialog goes,
// whatever closed it (close icon, success, F6, a session end), so that no
// typed secret outlives it.
class FormDialog : public Dialog {
 public:
  FormDialog(QWidget* window, const QString& title, int width, int height);
  ~FormDialog() override;

  BaseDialogTitleBar* titleBar() const { return titleBar_; }

  // Empties every kept field.
  void clearFields();

  // Least space left free on either side of a form row.
  static constexpr int kRowMargin = 20;
  // The width a form row may take.
  int rowRoom() const;

 protected:
  // Keeps `field` to be wiped with the dialog.
  InputFilterLineEdit* keep(InputFilterLineEdit* field);
  // What a successful change does: close, then wipe the fields.
  std::function<void()> closeAndClear();
  // A form `height` high under the title bar; its rows `rowGap` apart, the
  // first `firstGap` down. The rows go into the returned column.
  QVBoxLayout* beginForm(int height, int firstGap, int rowGap);
  // Ends the form with `confirm` centred under its rows.
  void endForm(QVBoxLayout* rows, QPushButton* confirm);
  // The close icon; closes by default.
  virtual void onCloseIcon() { close(); }
  void hideEvent(QHideEvent* event) override;

 private:
  BaseDialogTitleBar* titleBar_;
  QList<QPointer<InputFilterLineEdit>> fields_;
};
