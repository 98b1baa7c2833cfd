/*
 * Lays out a fixed-size help panel once, in the constructor, as a single column: title bar, intro
 * line, a grid pairing English terms with their Chinese meanings, and a note on separators. The
 * labels take their colours at construction, while paintEvent fills the ground behind them with
 * the panel colour current at that moment. Closing is left to the caller, whose callback goes to
 * the title bar.
 */
#include "pages/mine/pc/account/bank_card/card_form/my_other_detail_pop_page.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/mine_widgets.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The fixed heights below the title bar add up to 20 + 24 + 8 + (5 × 28 + 4 × 5) + 100 = 312 of
// the panel's 410 pixels, so the title bar and the wrapped note share the remaining 98. Another
// row would take 28 + 5 = 33 of those.
constexpr int kHelpPx = 14;
constexpr int kHelpNotePx = 12;
constexpr int kHelpTopGap = 20;
constexpr int kHelpIntroIndent = 20;
constexpr int kHelpIntroHeight = 24;
constexpr int kHelpIntroGap = 8;
constexpr int kHelpRowIndent = 40;
constexpr int kHelpRowHeight = 28;
constexpr int kHelpRowGap = 5;
constexpr int kHelpEnglishWidth = 200;
constexpr int kHelpNoteGap = 100;
constexpr int kHelpNoteSide = 20;

}  // namespace

MyOtherDetailPopPage::MyOtherDetailPopPage(std::function<void()> onClose, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MyOtherDetailPopPage"));
  setFixedSize(kWidth, kHeight);
  const BankCardColors& colors = BankCardColors::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // onClose is moved from here, so it must not be used further down.
  titleBar_ = new BaseDialogTitleBar(QStringLiteral("其他银行详细信息"), std::move(onClose), this);
  column->addWidget(titleBar_);
  column->addSpacing(kHelpTopGap);
  QLabel* intro = MineWidgets::label(QStringLiteral("请用英文填写以下信息:"), kHelpPx, colors.text, this);
  intro->setFixedHeight(kHelpIntroHeight);
  intro->setContentsMargins(kHelpIntroIndent, 0, 0, 0);
  column->addWidget(intro);
  column->addSpacing(kHelpIntroGap);
  auto* rows = new QGridLayout();
  rows->setContentsMargins(kHelpRowIndent, 0, 0, 0);
  rows->setHorizontalSpacing(0);
  rows->setVerticalSpacing(kHelpRowGap);
  const std::pair<const char*, const char*> lines[] = {{"Beneficiary's Name", "账户名"},
                                                       {"Beneficiary's Bank", "银行名称"},
                                                       {"Swift Code", "Swift代码"},
                                                       {"Bank Address", "银行地址"},
                                                       {"Bank Code", "银行代码"}};
  int row = 0;
  for (const auto& [english, chinese] : lines) {
    // The fixed width starts the Chinese column at 40 + 200 = 240 and leaves it 120 of the 360
    // pixels.
    QLabel* left = MineWidgets::label(QString::fromLatin1(english), kHelpPx, colors.text, this);
    left->setFixedSize(kHelpEnglishWidth, kHelpRowHeight);
    QLabel* right = MineWidgets::label(QString::fromUtf8(chinese), kHelpPx, colors.text, this);
    right->setFixedHeight(kHelpRowHeight);
    rows->addWidget(left, row, 0);
    rows->addWidget(right, row, 1);
    ++row;
  }
  column->addLayout(rows);
  column->addSpacing(kHelpNoteGap);
  QLabel* note = MineWidgets::label(QStringLiteral("信息之间请使用\",\"分隔；如有不清楚的信息，请与银行客服联系。"),
                                    kHelpNotePx, colors.secondary, this);
  note->setWordWrap(true);
  note->setContentsMargins(kHelpNoteSide, 0, kHelpNoteSide, 0);
  column->addWidget(note);
  // Takes up the spare height, so the rows above keep their spacing.
  column->addStretch(1);
}

void MyOtherDetailPopPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), BankCardColors::current().panel);
}
