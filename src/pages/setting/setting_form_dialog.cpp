#include "pages/setting/setting_form_dialog.h"

#include "pages/setting/setting_style.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QVBoxLayout>

SettingFormDialog::SettingFormDialog(QWidget* window, const QString& title, int width, int height)
    : Dialog(window, Backdrop::IgnoreTaps) {
  panel()->setFixedSize(width, height);
  QPalette palette = panel()->palette();
  palette.setColor(QPalette::Window, SettingStyle::Colors::current().background);
  panel()->setPalette(palette);
  titleBar_ = new BaseDialogTitleBar(title, [this] { onCloseIcon(); }, panel());
  panelLayout()->addWidget(titleBar_);
}

SettingFormDialog::~SettingFormDialog() { clearFields(); }

void SettingFormDialog::clearFields() {
  // setText, unlike clear, also drops the undo history that would keep the text.
  for (const QPointer<InputFilterLineEdit>& field : fields_)
    if (field) field->setText(QString());
}

InputFilterLineEdit* SettingFormDialog::keep(InputFilterLineEdit* field) {
  fields_.append(field);
  return field;
}

void SettingFormDialog::hideEvent(QHideEvent* event) {
  clearFields();
  Dialog::hideEvent(event);
}
