#pragma once

#include <QColor>
#include <QTextBrowser>

class QuietTextDocument;

// Shows server HTML (a notice body, the deposit's receiving account)
// without loading anything it names and without following links by itself:
// a click on an http or https link hands the address to the system browser
// through the URL launcher; any other scheme does nothing.
class NoticeTextBrowser final : public QTextBrowser {
 public:
  explicit NoticeTextBrowser(QWidget* parent = nullptr);

  // Links of bodies set afterwards, unless the body colours them itself.
  void setLinkColor(const QColor& color);
  void setNoticeHtml(const QString& html);
  QuietTextDocument* quietDocument() const { return document_; }

  static bool isOpenable(const QUrl& url);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void onAnchor(const QUrl& url);

  QuietTextDocument* document_;
};
