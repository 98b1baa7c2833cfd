/*
 * Shows notice HTML in the detail dialog and checks what it can cause: pictures must stay
 * unloaded, and a click may open a web address only. Each test wraps its HTML in a MessageInfo,
 * presents it over a window that is already exposed, and then reads the rendered pixels, the
 * broker's request record and the launcher's list of opened addresses. The fixture's base class
 * supplies the broker and the session, so its set-up runs first and its tear-down last.
 */
#include "message_test_support.h"

#include "pages/message/message_detail_page.h"
#include "pages/message/notice_preview.h"
#include "services/api/message_api.h"
#include "support/fakes/fake_url_launcher.h"
#include "widgets/html/notice_text_browser.h"
#include "widgets/html/quiet_text_document.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// The colour is opaque magenta in QRgb order (alpha FF, red FF, green 00, blue FF). The pixel
// search compares for equality, so the picture is saved as PNG, which keeps colours exactly.
constexpr QRgb kPictureColour = 0xFFFF00FF;

// Server HTML in the detail dialog and in the list previews, against the
// broker (for the picture on its own address) and a real local picture.
class NoticeHtmlSafetyTest : public MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    ASSERT_TRUE(files.isValid());
    QImage picture(60, 60, QImage::Format_ARGB32);
    picture.fill(kPictureColour);
    picturePath = files.filePath("picture.png");
    ASSERT_TRUE(picture.save(picturePath));
    window = std::make_unique<QWidget>();
    window->resize(900, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    // Dialogs are closed and the events drained while the window they were presented over still
    // exists; only then is the window destroyed.
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    window.reset();
    MessageFixture::TearDown();
  }

  QString pictureBody() const {
    QString broker = baseUrl(ServerKind::Rest);
    while (broker.endsWith('/')) broker.chop(1);
    // One picture is named in three ways: a broker address, a file URL and a bare path. The four
    // values go into a single arg() call, so a percent sign inside a path is not taken for a
    // further placeholder.
    return QStringLiteral(
               "<p>图一</p><img src=\"%1%2\" width=\"60\" height=\"60\">"
               "<p>图二</p><img src=\"%3\" width=\"60\" height=\"60\"><p>图三</p><img src=\"%4\">")
        .arg(broker, QString::fromLatin1(NoticeBoard::kPicturePath), QUrl::fromLocalFile(picturePath).toString(),
             picturePath);
  }

  MessageDetailPage* present(const QString& html) {
    MessageInfo info;
    info.id = 7;
    info.noticeName = QStringLiteral("图片与链接");
    info.noticeContent = html;
    info.createtime = QStringLiteral("2026-12-01 09:00:00");
    info.isRead = 0;
    MessageDetailPage* detail = MessageDetailPage::presentOver(window.get(), info);
    // This helper returns a pointer, and the ASSERT macros work only in functions returning void,
    // hence EXPECT here.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(detail));
    drainEvents();
    return detail;
  }

  static bool showsPictureColour(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixel(x, y) == kPictureColour) return true;
    return false;
  }

  // Clicks the anchor whose text is `text` in the body.
  static void clickAnchor(NoticeTextBrowser* body, const QString& text) {
    const QTextCursor found = body->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(body->document());
    // The position one past the match's start lies between its characters: for "网页" at 0 the
    // cursor stands at 1, so the centre of its rectangle falls inside the link and not on its
    // edge. The rectangle is in viewport coordinates, which is why the click goes to the viewport.
    inside.setPosition(found.selectionStart() + 1);
    const QPoint at = body->cursorRect(inside).center();
    ASSERT_FALSE(body->anchorAt(at).isEmpty()) << text.toStdString();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
  }

  QTemporaryDir files;
  QString picturePath;
  std::unique_ptr<QWidget> window;
  FakeUrlLauncher launcher;
};

TEST_F(NoticeHtmlSafetyTest, PicturesOnTheBrokerOrOnDiskAreNeitherFetchedNorShown) {
  // The check itself works: the same picture in a plain document does show.
  QTextBrowser plain;
  plain.resize(300, 300);
  plain.setHtml(QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(picturePath).toString()));
  ASSERT_TRUE(showsPictureColour(&plain));

  MessageDetailPage* detail = present(pictureBody());
  NoticeTextBrowser* body = detail->body();
  // "图三" stands after the first two pictures, so finding it shows that the body was filled; an
  // empty dialog would pass the colour check too.
  EXPECT_TRUE(body->toPlainText().contains("图三"));
  EXPECT_FALSE(showsPictureColour(detail));

  const QString preview = NoticePreview::text(pictureBody());
  EXPECT_TRUE(preview.startsWith("图一"));

  // Nothing asked the broker for its picture (a request would be recorded).
  QObject marker;
  // Both callbacks set the flag, because only the finished round trip matters here, not whether
  // the list request succeeded.
  bool answered = false;
  signIn();
  MessageApi::getMessageList(
      &marker, ReqMessage{0, 1, 0}, [&](const RespMessage&) { answered = true; },
      [&](const BaseResponse&) { answered = true; });
  ASSERT_TRUE(waitUntil([&] { return answered; }));
  EXPECT_TRUE(recorder().requestsTo(ServerKind::Rest, QString::fromLatin1(NoticeBoard::kPicturePath)).isEmpty());
}

TEST_F(NoticeHtmlSafetyTest, OnlyWebLinksReachTheSystemBrowserAndOnlyOnAClick) {
  MessageDetailPage* detail = present(QStringLiteral(
      "<p><a href=\"https://example.invalid/risk?a=1\">网页</a></p><p><a href=\"javascript:alert(1)\">脚本</a></p>"
      "<p><a href=\"file:///etc/hosts\">文件</a></p><p><a href=\"/relative\">相对</a></p>"));
  NoticeTextBrowser* body = detail->body();
  EXPECT_TRUE(launcher.opened.isEmpty());  // showing opens nothing

  struct Case {
    const char* text;
    QStringList opened;
  };
  const Case cases[] = {{"网页", {"https://example.invalid/risk?a=1"}}, {"脚本", {}}, {"文件", {}}, {"相对", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Emptied for each case, otherwise the address opened by "网页" would still be listed when the
    // three cases expecting nothing are compared.
    launcher.opened.clear();
    clickAnchor(body, QString::fromUtf8(c.text));
    EXPECT_EQ(launcher.opened, c.opened);
    EXPECT_TRUE(body->source().isEmpty());  // the browser never navigated
    EXPECT_TRUE(body->toPlainText().contains("网页"));
  }
}

}  // namespace
