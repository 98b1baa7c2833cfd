/*
 * Wires the message centre together: the controller owns the state, the bar and the list read it,
 * taps go to the controller as forwarded calls, and its signals come back as repaints, row
 * updates, the filter list or the detail dialog. The list and the empty state share one place in
 * the layout and are not visible together. A theme or language change restyles and repaints
 * without a new query.
 */
#include "pages/message/message_page.h"

#include "common/theme_colors.h"
#include "pages/message/message_button_page.h"
#include "pages/message/message_choose_pop_page.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_list_model.h"
#include "pages/message/message_list_page.h"
#include "pages/message/message_metrics.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/text_locale_notifier.h"
#include "utils/translation/texts.h"
#include "widgets/controls/empty_state.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QFrame>
#include <QVBoxLayout>

namespace M = MessageMetrics;

MessagePage::MessagePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MessagePage"));
  // Made first, because the bar and the list take a bare pointer to the state it owns.
  logic_ = ControllerRegistry::put(new MessageLogic(new MessageState()));
  MessageLogic* logic = logic_;
  const MessageState* state = logic->state();

  MessageButtonPage::Actions actions;
  // The flag is read at the tap, not when the action is built, so each tap turns select-all over.
  actions.selectAll =
      QDLogic::forward(logic_.data(), [](MessageLogic* logic) { logic->isAllSelect(!logic->state()->isAll); });
  actions.markRead = QDLogic::forward(logic_.data(), [](MessageLogic* logic) { logic->updateMessage(1); });
  actions.remove = QDLogic::forward(logic_.data(), [](MessageLogic* logic) { logic->updateMessage(2); });
  actions.openFilter = QDLogic::forward(logic_.data(), [](MessageLogic* logic) { logic->showMessageType(); });
  buttons_ = new MessageButtonPage(state, std::move(actions), this);

  separator_ = new QFrame(this);
  separator_->setFixedHeight(M::kSeparator);

  list_ = new MessageListPage(state, this);
  list_->onHeaderTap(
      QDLogic::forward(logic_.data(), [](MessageLogic* logic, int row) { logic->messageSingleSelect(row); }));
  list_->onRowTap(QDLogic::forward(logic_.data(), [](MessageLogic* logic, int row) { logic->openMessage(row); }));

  // No scrolling blank where there is no notice.
  empty_ = new EmptyState(QStringLiteral("暂无数据"), QString(), this);
  empty_->setObjectName(QStringLiteral("messageEmptyState"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buttons_);
  layout->addWidget(separator_);
  // Both get stretch 1, but a hidden widget takes no room in the layout, so the visible one fills
  // the space under the bar.
  layout->addWidget(list_, 1);
  layout->addWidget(empty_, 1);
  // Sets the first look before a signal arrives.
  showList();
  restyle();

  connect(logic, &QDLogic::updateRequested, buttons_, [this] { buttons_->update(); });
  connect(logic, &MessageLogic::listChanged, list_, [this] {
    list_->reload();
    showList();
  });
  // Ticks go to the model as changed rows, which keeps the parsed previews and the delegate's
  // cache that a reload would drop.
  connect(logic, &MessageLogic::ticksChanged, list_, [this] { list_->listModel()->allTicked(); });
  connect(logic, &MessageLogic::rowChanged, list_, [this](int row) { list_->listModel()->rowTicked(row); });
  connect(logic, &MessageLogic::messageTypeListRequested, this, &MessagePage::openMessageTypeList);
  connect(logic, &MessageLogic::messageDetailRequested, this,
          [this](const MessageInfo& info) { MessageDetailPage::presentOver(this, info); });
  connect(Texts::notifier(), &TextLocaleNotifier::localeChanged, this, [this] {
    buttons_->retranslate();
    list_->viewport()->update();
    empty_->refresh();
  });
  DisplayChanges::onTheme(this, [this] {
    buttons_->retranslate();  // the buttons' ground
    restyle();
  });
}

void MessagePage::restyle() {
  separator_->setStyleSheet(PlainStyles::fill(ThemeColors::current().divider));
  empty_->refresh();
  PaletteColors::set(list_, QPalette::Base, ThemeColors::current().background);
  list_->viewport()->update();
}

void MessagePage::showList() {
  // "No data" only once a read said so: before, the list stands empty.
  const MessageState* state = logic_ ? logic_->state() : nullptr;
  const bool empty = state && state->listRead && state->messageList.isEmpty();
  empty_->setVisible(empty);
  list_->setVisible(!empty);
}

// Asked relative to the page, so the answer holds even while the page itself is hidden, where
// isVisible would be false.
bool MessagePage::showsEmptyState() const { return empty_->isVisibleTo(this); }

void MessagePage::openMessageTypeList() {
  if (!logic_) return;
  QPointer<MessageLogic> logic = logic_;
  auto choose = QDLogic::forward(logic.data(), [](MessageLogic* l, int row) { l->chooseMessageType(row); });
  auto* list = new MessageChoosePopPage(logic_->state()->index, [choose](int row) {
    // The list goes first, then the choice is applied. closeMessageType and chooseMessageType both
    // clear dropDown, so it ends up false whether or not dismissing also runs the close callback
    // below.
    PopToastManager::instance().dismiss();
    choose(row);
  });
  // Taken from the top-level window and not from the page, as kPopRightInset counts from the
  // window's right edge.
  const int windowWidth = window()->width();
  PopToastManager::instance().buildUI(
      list, this, windowWidth - M::kPopRightInset, M::kPopTop, M::kPopHeight, 0, 0, M::kPopWidth,
      QDLogic::forward(logic.data(), [](MessageLogic* logic) { logic->closeMessageType(); }));
}
