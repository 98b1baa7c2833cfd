/*
 * Builds the dialog's panel from top to bottom in the constructor: title bar, title, publishing
 * time, a thin rule and the body. The notice's texts are handed to the child widgets there and the
 * notice itself is not kept, so a later reload of the list does not change an open dialog. A
 * missing name, time or content counts as an empty text.
 */
#include "pages/message/message_detail_page.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/message/elided_lines.h"
#include "pages/message/message_metrics.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/html/notice_text_browser.h"
#include "widgets/style/plain_styles.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace M = MessageMetrics;

MessageDetailPage::MessageDetailPage(QWidget* window, const MessageInfo& info)
    : Dialog(window, Backdrop::CloseOnTapOutside) {
  setObjectName(QStringLiteral("MessageDetailPage"));
  const ThemeColors& colors = ThemeColors::current();
  panel()->setFixedSize(M::kDetailWidth, M::kDetailHeight);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("公告详情")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);

  const QFont titleFont = StyleText::pixelFont(M::kDetailTitleFontSize, true);
  // The inset comes off both sides, 732 - 2 * 60 = 612. titleRow below uses the same insets, so
  // the lines are cut to the width the label gets.
  const int titleWidth = M::kDetailWidth - 2 * M::kDetailTitleInsetX;
  title_ = new QLabel(panel());
  title_->setFont(titleFont);
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Plain text keeps a character such as < in a notice's name from being read as markup.
  title_->setTextFormat(Qt::PlainText);
  // The lines are broken here, with the label's own font, and joined with line feeds, because
  // QLabel does not elide text by itself.
  title_->setText(ElidedLines::layout(info.noticeName.value_or(QString()), titleFont, titleWidth, M::kDetailTitleLines)
                      .join(u'\n'));
  title_->setStyleSheet(PlainStyles::text(colors.textPrimary));
  auto* titleRow = new QVBoxLayout;
  titleRow->setContentsMargins(M::kDetailTitleInsetX, M::kDetailTitleInsetY, M::kDetailTitleInsetX,
                               M::kDetailTitleInsetY);
  titleRow->addWidget(title_);
  panelLayout()->addLayout(titleRow);

  time_ = new QLabel(panel());
  time_->setFont(StyleText::pixelFont(M::kDetailTimeFontSize));
  time_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  time_->setTextFormat(Qt::PlainText);
  time_->setText(Texts::tr(QStringLiteral("发布时间")) + info.createtime.value_or(QString()));
  time_->setStyleSheet(PlainStyles::text(colors.textSecondary));
  panelLayout()->addWidget(time_);

  auto* rule = new QFrame(panel());
  rule->setFixedHeight(M::kSeparator);
  rule->setStyleSheet(PlainStyles::fill(colors.divider));
  auto* ruleRow = new QVBoxLayout;
  ruleRow->setContentsMargins(M::kDetailRuleInsetX, M::kDetailRuleInsetY, M::kDetailRuleInsetX, M::kDetailRuleInsetY);
  ruleRow->addWidget(rule);
  panelLayout()->addLayout(ruleRow);

  body_ = new NoticeTextBrowser(panel());
  body_->setStyleSheet(PlainStyles::page(
      "QTextBrowser", {.text = colors.textPrimary, .ground = colors.background, .fontPixels = M::kBodyFontSize}));
  body_->setLinkColor(colors.accent);
  body_->setNoticeHtml(info.noticeContent.value_or(QString()));
  auto* bodyRow = new QVBoxLayout;
  bodyRow->setContentsMargins(M::kDetailBodyInsetX, 0, M::kDetailBodyInsetX, M::kDetailBodyBottom);
  bodyRow->addWidget(body_, 1);
  // The stretch of 1 gives the body the height that the other rows leave over in the fixed panel
  // of 700.
  panelLayout()->addLayout(bodyRow, 1);
}

MessageDetailPage* MessageDetailPage::presentOver(QWidget* window, const MessageInfo& info) {
  return Dialog::presentNew<MessageDetailPage>(window, info);
}
