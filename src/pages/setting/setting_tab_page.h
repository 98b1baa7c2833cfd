#pragma once

#include <QWidget>

// A page of the settings dialog's tab body, 346 high. Its controller lives
// in the controller registry for as long as the dialog is open; the page can
// be built again from it at any time without losing its state.
class SettingTabPage : public QWidget {
 public:
  explicit SettingTabPage(QWidget* parent = nullptr) : QWidget(parent) {}
  // Shows the controller's state: through setters where the widgets stay,
  // with a new tree only where the shape changes.
  virtual void rebuild() = 0;

 protected:
  // Takes a tree that has to go out of the page at once and deletes it
  // later (an update may come from inside one of its own handlers).
  static void replaceContent(QWidget* content) {
    if (!content) return;
    content->hide();
    content->setParent(nullptr);
    content->deleteLater();
  }
};
