/*
 * Builds the dialog once, in the constructor: title bar, divider, then a browser whose height is
 * fitted to the HTML it was given. Nothing is refreshed later, so a new account text needs a new
 * dialog.
 */
#include "pages/mine/pc/deposit/trade_startgolden/my_start_golden_company_account.h"

#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/html/notice_text_browser.h"

#include <QTextDocument>
#include <QVBoxLayout>

MyStartGoldenCompanyAccount::MyStartGoldenCompanyAccount(QWidget* window, const QString& html)
    : Dialog(window, Backdrop::IgnoreTaps) {
  setObjectName(QStringLiteral("MyStartGoldenCompanyAccount"));
  const MoneyColors& colors = MoneyColors::current();
  panel()->setFixedWidth(kWidth);
  QVBoxLayout* column = panelLayout();
  column->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("公司银行账户")), [this] { close(); }, panel()));
  column->addWidget(new MineDivider(Qt::Horizontal, panel()));

  body_ = new NoticeTextBrowser(panel());
  body_->setObjectName(QStringLiteral("companyAccount"));
  QPalette palette = body_->palette();
  palette.setColor(QPalette::Base, colors.background);
  palette.setColor(QPalette::Text, colors.text);
  body_->setPalette(palette);
  body_->setLinkColor(colors.highlight);
  body_->setNoticeHtml(html);
  // The document is wrapped at its final width, 460 - 2 * 20 = 420, before its height is read; a
  // height taken at another width would count other line breaks.
  const int textWidth = kWidth - 2 * kPadding;
  body_->setFixedWidth(textWidth);
  body_->document()->setTextWidth(textWidth);
  // As high as its content, scrolling beyond a bound.
  const int contentHeight = int(body_->document()->size().height()) + 4;
  // Text 300 high gives a body of 304; text 600 high is cut to 420 and scrolls.
  body_->setFixedHeight(std::min(contentHeight, kMaxBodyHeight));
  auto* row = new QHBoxLayout();
  row->setContentsMargins(kPadding, kPadding / 2, kPadding, kPadding);
  row->addWidget(body_);
  column->addLayout(row);
}
