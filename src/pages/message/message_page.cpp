#include "pages/message/message_page.h"

#include "router/controller_registry.h"

MessagePage::MessagePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MessagePage"));
  ControllerRegistry::put(new MessageLogic());
  state_ = ControllerRegistry::find<MessageLogic>()->state();
}
