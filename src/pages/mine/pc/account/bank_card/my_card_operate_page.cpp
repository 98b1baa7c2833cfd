/*
 * Arranges the note, the refresh icon and the four action buttons in one row of fixed height. It
 * decides nothing itself: its owner connects the clicks and passes in which buttons work and
 * whether the note shows. Everything about a button, from its name and caption to its colour and
 * enabled flag, is found by its index in the Button enum.
 */
#include "pages/mine/pc/account/bank_card/my_card_operate_page.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Both arrays are indexed by Button and must keep its order and length. A new button also needs an
// entry in the array inside setEnabledButtons().
constexpr const char* kCardButtonKeys[] = {"增加", "修改", "查看", "删除"};
constexpr const char* kCardButtonNames[] = {"addButton", "modifyButton", "checkButton", "deleteButton"};

// The title is translated at the time of the call, so a fresh look is built and set again after a
// language change.
BtnInfo cardRefreshLook() {
  BtnInfo info;
  info.title = Texts::tr(QStringLiteral("刷新"));
  info.image = QStringLiteral("assets/pc/images/list_icon_refresh.png");
  info.hoverImage = QStringLiteral("assets/pc/images/list_icon_refresh_hover.png");
  return info;
}

// Modify and check share the default colour; only add and delete have their own.
QColor enabledColorOf(MyCardOperatePage::Button which) {
  const BankCardColors& colors = BankCardColors::current();
  switch (which) {
    case MyCardOperatePage::kAdd: return colors.add;
    case MyCardOperatePage::kDelete: return colors.remove;
    default: return colors.amber;
  }
}

}  // namespace

MyCardOperatePage::MyCardOperatePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MyCardOperatePage"));
  setFixedHeight(BankCardMetrics::kBarHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, BankCardMetrics::kBarTrailing, 0);
  row->setSpacing(BankCardMetrics::kBarGap);
  note_ = MineWidgets::label(QString(), BankCardMetrics::kNotePx, QColor(), this);
  note_->setObjectName(QStringLiteral("singleCardNote"));
  note_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The note takes all the spare width, which pushes the icon and the buttons to the right edge.
  row->addWidget(note_, 1);
  refresh_ = new QDIconButton(cardRefreshLook(), this);
  refresh_->setObjectName(QStringLiteral("refreshButton"));
  refresh_->setFixedSize(BankCardMetrics::kRefreshWidth, BankCardMetrics::kRefreshWidth);
  row->addWidget(refresh_);
  for (int i = 0; i < kButtonCount; ++i) {
    buttons_[i] = new OutlineButton(QString(), BankCardMetrics::kButtonWidth, BankCardMetrics::kButtonHeight, this);
    buttons_[i]->setObjectName(QLatin1String(kCardButtonNames[i]));
    buttons_[i]->setLabelPixels(BankCardMetrics::kButtonPx);
    row->addWidget(buttons_[i]);
  }
  // Both calls loop over buttons_, so they must come after all four have been created; the
  // captions and colours are first set here.
  restyle();
  retranslate();
}

void MyCardOperatePage::setEnabledButtons(bool add, bool modify, bool check, bool remove) {
  // Listed in enum order: (true, true, true, false) turns off only the button at index 3, delete.
  const bool on[] = {add, modify, check, remove};
  for (int i = 0; i < kButtonCount; ++i) buttons_[i]->setEnabled(on[i]);
}

void MyCardOperatePage::setNoteShown(bool shown) {
  // The note's place stays, so the buttons do not move.
  note_->setText(shown ? Texts::tr(QStringLiteral("*仅有一张银行卡时,不可删除")) : QString());
}

void MyCardOperatePage::restyle() {
  MineWidgets::setColor(note_, BankCardColors::current().secondary);
  for (int i = 0; i < kButtonCount; ++i) {
    // Each button gets its colour together with a dimmed form of the same colour.
    const QColor color = enabledColorOf(Button(i));
    buttons_[i]->setColors(color, BankCardColors::dimmed(color));
  }
  refresh_->setBtnInfo(cardRefreshLook());
}

// The note is left out, because its text depends on whether it is shown. The owner must call
// setNoteShown() again after a language change.
void MyCardOperatePage::retranslate() {
  for (int i = 0; i < kButtonCount; ++i) buttons_[i]->setText(Texts::tr(QString::fromUtf8(kCardButtonKeys[i])));
  refresh_->setBtnInfo(cardRefreshLook());
}
