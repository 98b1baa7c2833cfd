#include "pages/setting/setting_dialog.h"

SettingDialog::SettingDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SettingDialog"));
  setWindowTitle(QStringLiteral("设置"));
  setModal(true);
  resize(528, 416);
}
