/*
 * Frames a form under a title bar and empties the registered fields when the dialog is hidden or
 * destroyed. A subclass calls beginForm(), fills the returned column, passing its inputs through
 * keep(), and finishes with endForm().
 */
#include "widgets/dialog/form_dialog.h"

#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QPushButton>
#include <QVBoxLayout>

FormDialog::FormDialog(QWidget* window, const QString& title, int width, int height)
    : Dialog(window, Backdrop::IgnoreTaps) {
  panel()->setFixedSize(width, height);
  titleBar_ = new BaseDialogTitleBar(
      title, [this] { onCloseIcon(); }, panel());
  panelLayout()->addWidget(titleBar_);
}

// Covers destruction without a prior hide: the base destructors can no longer reach this class's
// hideEvent().
FormDialog::~FormDialog() { clearFields(); }

int FormDialog::rowRoom() const { return panel()->width() - 2 * kRowMargin; }

void FormDialog::clearFields() {
  // setText, unlike clear, also drops the undo history that would keep the text.
  for (const QPointer<InputFilterLineEdit>& field : fields_)
    if (field) field->setText(QString());
}

std::function<void()> FormDialog::closeAndClear() {
  // The closure holds a bare this, so it must not outlive the dialog. Wiping after close() works
  // because deletion on close is deferred.
  return [this] {
    close();
    clearFields();
  };
}

QVBoxLayout* FormDialog::beginForm(int height, int firstGap, int rowGap) {
  auto* form = new QWidget(panel());
  form->setFixedHeight(height);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, firstGap, 0, 0);
  column->setSpacing(rowGap);
  return column;
}

void FormDialog::endForm(QVBoxLayout* rows, QPushButton* confirm) {
  rows->addWidget(confirm, 0, Qt::AlignHCenter);
  rows->addStretch(1);
  // rows must be the column from beginForm(), as its parent widget is the form added here.
  panelLayout()->addWidget(rows->parentWidget());
  panelLayout()->addStretch(1);
}

InputFilterLineEdit* FormDialog::keep(InputFilterLineEdit* field) {
  fields_.append(field);
  return field;
}

void FormDialog::hideEvent(QHideEvent* event) {
  clearFields();
  Dialog::hideEvent(event);
}
