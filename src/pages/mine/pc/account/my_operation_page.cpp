/*
 * Builds the action row from the table `kButtons` and sends its clicks to the controller. The
 * constructor creates the widgets without texts or colours, and restyle() supplies both, then and
 * after each later switch. refresh() handles the user's side: whether the row shows and which
 * buttons are enabled. The table, the button list and the enum share one order, which button()
 * relies on.
 */
#include "pages/mine/pc/account/my_operation_page.h"

#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using Action = MyAccountLogic::Action;

namespace {

// Both widths are minimums, which restyle() raises when a label needs more room.
struct ButtonEntry {
  Action action;
  const char* key;
  int width;
  int widthOutsideChinese;
  bool smallerOutsideChinese;
  int gapAfter;
};

// Keep this in the order of Action, because button() takes the enum value as an index: kTransfer
// is 3 and must find the fourth entry. `gapAfter` of the last entry serves as the row's space
// after the buttons.
constexpr ButtonEntry kButtons[] = {
    {Action::kDeposit, "入金", MineMetrics::kDepositWidth, MineMetrics::kDepositWidth, false,
     MineMetrics::kButtonGapWide},
    {Action::kWithdraw, "提现", MineMetrics::kButtonWidth, MineMetrics::kButtonWidth, false,
     MineMetrics::kButtonGapWide},
    {Action::kExchange, "换汇", MineMetrics::kButtonWidth, MineMetrics::kExchangeWidthOther, true,
     MineMetrics::kButtonGapWide},
    {Action::kTransfer, "机构内转", MineMetrics::kButtonWidth, MineMetrics::kButtonWidth, true,
     MineMetrics::kButtonGapNarrow},
    {Action::kStatement, "结单", MineMetrics::kButtonWidth, MineMetrics::kButtonWidth, false,
     MineMetrics::kButtonsTrailing},
};

// The outlined exclamation mark in a circle before the link.
class InfoIcon final : public QWidget {
 public:
  explicit InfoIcon(QWidget* parent) : QWidget(parent) { setFixedSize(MineMetrics::kInfoIcon, MineMetrics::kInfoIcon); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = MineColors::current().link;
    painter.setPen(QPen(color, 1.2));
    // The inset of 1 keeps the 1.2 px pen, which reaches 0.6 px to each side of the line, from
    // being cut at the widget's edge.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.drawLine(QPointF(width() / 2.0, 4), QPointF(width() / 2.0, height() - 6.5));
    // The brush is set only now, so the circle above stays an outline while this dot is filled.
    painter.setBrush(color);
    painter.drawEllipse(QPointF(width() / 2.0, height() - 4.2), 0.7, 0.7);
  }
};

// The link: taps anywhere on it open the explanation.
class LinkArea final : public QWidget {
 public:
  LinkArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // The tap counts on release, so moving off the link before letting go cancels it. `onTap_` is
  // called without a test and must hold a callable.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Built anew on each call, so the title comes in the language of that moment; restyle() depends on
// this.
BtnInfo rateLook() {
  BtnInfo info;
  info.title = Texts::tr(QStringLiteral("今日汇率"));
  info.image = QStringLiteral("assets/pc/images/mine_today_rate.png");
  info.hoverImage = QStringLiteral("assets/pc/images/mine_today_rate_hover.png");
  return info;
}

}  // namespace

MyOperationPage::MyOperationPage(MyAccountLogic* logic, QWidget* parent) : QWidget(parent) {
  using namespace MineMetrics;
  setFixedHeight(kActionRowHeight);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The contents sit in an inner widget, so refresh() can hide them while the page itself keeps
  // its fixed height in the column.
  content_ = new QWidget(this);
  outer->addWidget(content_);
  auto* row = new QHBoxLayout(content_);
  row->setContentsMargins(kActionLeading, 0, kRowEnd, 0);
  row->setSpacing(0);

  link_ = new LinkArea(QDLogic::forward(logic, [](MyAccountLogic* l) { l->assetDesc(); }), content_);
  link_->setObjectName(QStringLiteral("fundFieldLink"));
  auto* linkRow = new QHBoxLayout(link_);
  linkRow->setContentsMargins(0, 0, 0, 0);
  linkRow->setSpacing(kInfoGap);
  linkRow->addWidget(new InfoIcon(link_));
  QFont linkFont = MineWidgets::pixelFont(kLinkPx);
  linkFont.setUnderline(true);
  linkText_ = new QLabel(link_);
  // A translation is shown as it stands, without being read as markup.
  linkText_->setTextFormat(Qt::PlainText);
  linkText_->setFont(linkFont);
  linkRow->addWidget(linkText_);
  row->addWidget(link_);
  row->addStretch(1);

  rate_ = new QDIconButton(rateLook(), content_);
  rate_->setFixedSize(kRateIconWidth, kRateIconWidth);
  rate_->setObjectName(QStringLiteral("todayRateButton"));
  // With `logic` as the context object the connection ends when the controller is destroyed, so
  // the captured pointer isn't used after that.
  connect(rate_, &QAbstractButton::clicked, logic, [logic] { logic->todayRate(); });
  row->addWidget(rate_);
  row->addSpacing(kButtonsLeading);
  for (const ButtonEntry& entry : kButtons) {
    auto* button = new OutlineButton(QString(), entry.width, kButtonHeight, content_);
    const Action action = entry.action;
    // The press goes through press() and not straight to deposit() and the like, so the user's
    // kind is tested again at the moment of the click.
    connect(button, &QAbstractButton::clicked, logic, [logic, action] { logic->press(action); });
    row->addWidget(button);
    row->addSpacing(entry.gapAfter);
    buttons_ << button;
  }
  restyle();
}

OutlineButton* MyOperationPage::button(Action action) const { return buttons_.at(int(action)); }

void MyOperationPage::refresh(StockLogin loginType, qint64 organUserType) {
  content_->setVisible(loginType == kStockLoggedIn);
  organUserType_ = organUserType;
  // This asks the same rule as press(), so a muted button and a refused action follow from one
  // place.
  for (const ButtonEntry& entry : kButtons)
    button(entry.action)->setEnabled(MyAccountLogic::actionEnabled(entry.action, organUserType));
}

void MyOperationPage::restyle() {
  using namespace MineMetrics;
  const MineColors& colors = MineColors::current();
  linkText_->setText(Texts::tr(QStringLiteral("资金字段说明")));
  MineWidgets::setColor(linkText_, colors.link);
  // InfoIcon reads its colour while painting, so a new theme reaches it only through a repaint.
  link_->update();
  rate_->setBtnInfo(rateLook());
  const bool chinese = Texts::isChineseLocale();
  for (const ButtonEntry& entry : kButtons) {
    OutlineButton* b = button(entry.action);
    // The text is set before the width, because widthFor() below measures b->text().
    b->setText(Texts::tr(QString::fromUtf8(entry.key)));
    // Wide enough for its label at its size in every language (English
    // "Currency Exchange" shrank to 9 px in 92 px).
    const int pixels = entry.smallerOutsideChinese && !chinese ? kButtonSmallPx : kButtonPx;
    // The larger of the two wins: a table width of 92 with a label that needs 110 gives 110, and
    // one that needs 60 leaves 92.
    b->setFixedWidth(
        std::max(chinese ? entry.width : entry.widthOutsideChinese, OutlineButton::widthFor(b->text(), pixels)));
    b->setLabelPixels(pixels);
    b->setColors(colors.highlight, colors.highlightMuted);
  }
}
