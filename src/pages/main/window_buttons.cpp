/*
 * Lays out the title bar as a single row and wires its controls to MainLogic. Clicks travel from
 * the buttons to the controller, while the message button's record and the unread flag come back
 * from the controller's state. The flag is read once at construction and again in
 * refreshMessageButton(), so a later change shows only after that call. In the same way restyle()
 * has to run after a change of theme or language.
 */
#include "pages/main/window_buttons.h"

#include "common/qd_theme_image.h"
#include "common/theme_colors.h"
#include "pages/main/main_logic.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/window/window_button.h"
#include "widgets/window/window_button_colors.h"
#include "widgets/window/window_drag_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// The red unread dot over the message button.
class UnreadDot final : public QWidget {
 public:
  explicit UnreadDot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("unreadDot"));
    // The dot covers part of the message button, so mouse events must pass through it to reach the
    // button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(WindowButtons::kDotSize, WindowButtons::kDotSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WindowButtons::kDotColor);
    p.drawEllipse(rect());
  }
};

}  // namespace

WindowButtons::WindowButtons(MainLogic* logic, StockSearch* search, QWidget* parent) : QWidget(parent), logic_(logic) {
  setObjectName(QStringLiteral("WindowButtons"));
  MainState* state = logic_->state();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* drag = new WindowDragArea(true, this);
  auto* dragRow = new QHBoxLayout(drag);
  dragRow->setContentsMargins(kLogoLeft, 0, 0, 0);
  logo_ = new QLabel(drag);
  logo_->setObjectName(QStringLiteral("titleLogo"));
  // Needs logo_ to exist already, because it sets the pixmap on that label.
  loadLogo();
  logo_->setFixedHeight(kLogoHeight);
  logo_->setAttribute(Qt::WA_TransparentForMouseEvents);
  dragRow->addWidget(logo_, 0, Qt::AlignVCenter);
  dragRow->addStretch(1);
  // The only stretching item of the row: it takes all spare width and so keeps everything after it
  // at the right edge.
  row->addWidget(drag, 1);

  // To the right of the field come the gap of 15, the message box of 5 + 20 + 5 = 30 and the
  // spacing of 5 + 2 = 7, together 52. Of the 190 in kSearchRightFromEdge that leaves 138 for the
  // three window buttons, so changing one of these widths moves the field.
  search_ = new StockSearchField(search, state->searchController.get(), state->searchFocusNode.get(), this);
  row->addWidget(search_, 0, Qt::AlignVCenter);
  row->addSpacing(kSearchGap);

  messageBox_ = new QWidget(this);
  messageBox_->setObjectName(QStringLiteral("messageBox"));
  auto* boxRow = new QHBoxLayout(messageBox_);
  boxRow->setContentsMargins(kMessageMargin, 0, kMessageMargin, 0);
  message_ = new QDIconButton(state->messageBtn, messageBox_);
  message_->setObjectName(QStringLiteral("messageButton"));
  message_->setFixedSize(kMessageSize, kMessageSize);
  message_->setToolTip(state->messageBtn.title);
  connect(message_, &QAbstractButton::clicked, logic_, [this] { logic_->messageBtnClick(); });
  boxRow->addWidget(message_);
  dot_ = new UnreadDot(messageBox_);
  // Placed by hand, outside the box's layout: the button spans x 5 to 25 and the dot 20 to 28, so
  // it overhangs the button's right side.
  dot_->move(kDotLeft, kDotTop);
  dot_->setVisible(state->hasUnreadMessage);
  row->addWidget(messageBox_);
  row->addSpacing(kAfterMessage + kBandTrim);

  row->addWidget(new WindowButton(WindowButton::Kind::Minimize, WindowButtonColors::buttonColors(), true, this));
  row->addWidget(new WindowButton(WindowButton::Kind::Maximize, WindowButtonColors::buttonColors(), true, this));
  // Close: the run ended on purpose, which the next start reads.
  close_ = new WindowButton(WindowButton::Kind::Close, WindowButtonColors::closeButtonColors(), false, this);
  // The controller is told before the window closes.
  connect(close_, &QAbstractButton::clicked, this, [this] {
    logic_->onWindowClose();
    window()->close();
  });
  row->addWidget(close_);
}

void WindowButtons::loadLogo() {
  const QPixmap picture(FileUtil::assetPath(QDThemeImage::instance().configImage(QStringLiteral("title_logo"), true)));
  // A picture that fails to load leaves the previous logo in place.
  if (!picture.isNull()) logo_->setPixmap(picture.scaledToHeight(kLogoHeight, Qt::SmoothTransformation));
}

void WindowButtons::restyle() {
  loadLogo();
  search_->restyle();
  // The button's own record keeps the language it was built in.
  message_->setToolTip(Texts::tr(QStringLiteral("消息")));
  update();
}

// Asks for the dot's own hidden flag, since isVisible() would also be false whenever the window
// itself is not shown.
bool WindowButtons::dotShown() const { return !dot_->isHidden(); }

void WindowButtons::refreshMessageButton() {
  message_->setBtnInfo(logic_->state()->messageBtn);
  dot_->setVisible(logic_->state()->hasUnreadMessage);
  dot_->raise();
}

void WindowButtons::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::current().windowBar);
}
