#pragma once

#include <QDialog>

// The settings dialog opened by the gear of the navigation rail. A stand-in
// with its title only until the tabs are built.
class SettingDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingDialog(QWidget* parent = nullptr);
};
