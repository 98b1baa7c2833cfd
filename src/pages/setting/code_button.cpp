/*
 * Builds a button that mirrors a CodeCountdown, reading its state once at the start and again on
 * each changed signal.
 */
#include "pages/setting/code_button.h"

#include "pages/setting/setting_widgets.h"
#include "widgets/form/code_countdown.h"

#include <QPushButton>

QPushButton* makeCodeButton(CodeCountdown* countdown, int width, int height, QWidget* parent) {
  QPushButton* button = SettingWidgets::accentButton(countdown->label(), width, height, parent);
  button->setObjectName(QStringLiteral("codeButton"));
  button->setFixedWidth(width);
  auto show = [button, countdown] {
    button->setText(countdown->label());
    button->setEnabled(countdown->enabled());
  };
  show();
  // With the button as context, the connection ends when either object is destroyed, so show never
  // runs on a dead pointer.
  QObject::connect(countdown, &CodeCountdown::changed, button, show);
  return button;
}
