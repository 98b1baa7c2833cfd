#pragma once

#include <QWidget>

// A page of the settings dialog's tab body, 346 high. Its controller lives
// in the controller registry for as long as the dialog is open; the page can
// be built again from it at any time without losing its state.
class SettingTabPage : public QWidget {
 public:
  explicit SettingTabPage(QWidget* parent = nullptr) : QWidget(parent) {}
  virtual void rebuild() = 0;
};
