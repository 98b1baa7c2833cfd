#include "pages/setting/code_button.h"

#include "pages/setting/code_countdown.h"
#include "pages/setting/setting_widgets.h"

#include <QPushButton>

QPushButton* makeCodeButton(CodeCountdown* countdown, int width, int height, QWidget* parent) {
  QPushButton* button = SettingWidgets::accentButton(countdown->codeButtonText(), width, height, parent);
  button->setObjectName(QStringLiteral("codeButton"));
  button->setFixedWidth(width);
  auto show = [button, countdown] {
    button->setText(countdown->codeButtonText());
    button->setEnabled(countdown->buttonEnabled());
  };
  show();
  QObject::connect(countdown, &CodeCountdown::changed, button, show);
  return button;
}
