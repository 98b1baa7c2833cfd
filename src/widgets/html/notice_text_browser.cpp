#include "widgets/html/notice_text_browser.h"

#include "utils/common/web_address.h"
#include "utils/seams/url_launcher.h"
#include "widgets/html/quiet_text_document.h"
#include "widgets/style/text_fitting.h"

#include <QDebug>
#include <QUrl>

namespace {

// A table's cells keep the gap a text keeps from the next: Qt's own 2 px
// between cells set a label against its value ("银行账号012-345-678901").
QString cellRule() { return QStringLiteral("td, th { padding-right: %1px; }").arg(TextFitting::kLabelGap); }

}  // namespace

NoticeTextBrowser::NoticeTextBrowser(QWidget* parent) : QTextBrowser(parent), document_(new QuietTextDocument(this)) {
  setDocument(document_);
  document_->setDefaultStyleSheet(cellRule());
  document_->muteImages();
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(this, &QTextBrowser::anchorClicked, this, &NoticeTextBrowser::onAnchor);
}

void NoticeTextBrowser::setLinkColor(const QColor& color) {
  // The palette's link blue is unreadable on the dark theme's background.
  document_->setDefaultStyleSheet(cellRule() + QStringLiteral(" a { color: %1; }").arg(color.name(QColor::HexRgb)));
}

void NoticeTextBrowser::setNoticeHtml(const QString& html) { document_->setHtml(html); }

bool NoticeTextBrowser::isOpenable(const QUrl& url) { return WebAddress::isOpenable(url); }

QVariant NoticeTextBrowser::loadResource(int, const QUrl&) { return {}; }

void NoticeTextBrowser::onAnchor(const QUrl& url) {
  if (!isOpenable(url)) {
    qWarning().noquote() << "notice link not opened: scheme" << url.scheme();
    return;
  }
  Seams::urlLauncher().open(url.toString(QUrl::FullyEncoded));
}
