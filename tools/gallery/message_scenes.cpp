/*
 * Draws the message centre from notices written out here, so the pictures depend on no real
 * customer's messages. Each scene function takes the gallery's window, builds a page or dialog in
 * it and returns the widget to show. The list scenes write straight into the page's state and then
 * emit the logic's listChanged themselves, because a plain write to the state tells no one. The
 * filter scene starts from the list scene and goes one step further.
 */
#include "gallery/message_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_page.h"

#include <QCoreApplication>

namespace {

// The read flag becomes the 1 or 0 that isRead holds.
MessageInfo notice(qint64 id, const QString& name, const QString& html, const QString& time, bool read) {
  MessageInfo info;
  info.id = id;
  info.noticeName = name;
  info.noticeContent = html;
  info.createtime = time;
  info.isRead = read ? 1 : 0;
  return info;
}

// Ids and times fall together, newest first, and unread and read notices alternate. The contents
// differ on purpose: leading blanks before the first tag, a heading with a list, plain English
// text and a link.
QList<MessageInfo> sampleNotices() {
  return {
      notice(11, QStringLiteral("系统升级通知"),
             QStringLiteral(
                 "\n  <p>  尊敬的客户：本公司将于<b>12月20日 22:00</b>至次日 06:00 进行系统升级，期间暂停交易服务，"
                 "请提前做好安排。升级完成后请重新登录客户端，如有疑问请联系客服。</p>"),
             QStringLiteral("2026-12-14 09:30:00"), false),
      notice(10, QStringLiteral("港股通假期安排"),
             QStringLiteral(
                 "<div><h3>圣诞节期间港股休市安排如下</h3><ul><li>12月25日 休市</li><li>12月26日 休市</li></ul></div>"),
             QStringLiteral("2026-12-13 15:00:00"), true),
      notice(9, QStringLiteral("Quarterly statement available for download in the client"),
             QStringLiteral("<p>Your statement for the third quarter is ready. Open the funds page to request a copy "
                            "by e-mail, or contact customer service for a printed one.</p>"),
             QStringLiteral("2026-12-12 10:00:00"), false),
      notice(8, QStringLiteral("风险提示"),
             QStringLiteral("<p>投资有风险，入市需谨慎。<a href=\"https://example.invalid/risk\">了解更多</a></p>"),
             QStringLiteral("2026-12-10 08:00:00"), true),
  };
}

MessagePage* pageWithNotices(QWidget* window) {
  auto* page = new MessagePage(window);
  page->setGeometry(0, 0, window->width(), window->height());
  MessageState* state = page->state();
  state->messageList = sampleNotices();
  // Ticks the two unread notices. The indexes are fixed, so sampleNotices must keep at least three
  // entries.
  state->messageList[0].selected = true;
  state->messageList[2].selected = true;
  Q_EMIT page->logic()->listChanged();
  page->show();
  return page;
}

// A customer without notices: the empty state where the rows would be.
QWidget* noNotices(QWidget* window) {
  auto* page = new MessagePage(window);
  page->setGeometry(0, 0, window->width(), window->height());
  // The list stays empty; the flag is set before the signal so that whoever handles listChanged
  // already finds it.
  page->state()->listRead = true;
  Q_EMIT page->logic()->listChanged();
  page->show();
  return page;
}

QWidget* filterOpen(QWidget* window) {
  MessagePage* page = pageWithNotices(window);
  // The choice is set before the list opens, so it opens with the unread entry as the current one.
  page->state()->index = MessageState::kUnread;
  page->logic()->showMessageType();
  QCoreApplication::processEvents();
  return window;
}

// A long title, two pictures and links of three kinds in one notice, none of which the list's
// samples combine.
QWidget* detail(QWidget* window) {
  const MessageInfo info = notice(
      7, QStringLiteral("交易系统维护与风险提示：维护期间的交易入口、受影响的业务范围以及客户需要提前完成的准备事项"),
      QStringLiteral(
          "<p>尊敬的客户：</p><p>维护期间的交易入口如下图所示（图片不加载）：</p>"
          "<p><img src=\"https://example.invalid/banner.png\" width=\"200\" height=\"60\"></p>"
          "<p><img src=\"file:///usr/share/pixmaps/notice-picture.png\"></p>"
          "<p>详情请见 <a href=\"https://example.invalid/notice\">公告全文</a>，"
          "<a href=\"javascript:alert(1)\">脚本链接</a> 与 <a href=\"file:///etc/hosts\">本地文件</a> 不会打开。</p>"
          "<ul><li>12月20日 22:00 起暂停交易</li><li>次日 06:00 恢复</li></ul>"),
      QStringLiteral("2026-12-12 10:00:00"), false);
  return MessageDetailPage::presentOver(window, info)->panel();
}

}  // namespace

void MessageScenes::addAll(GalleryRenderer& renderer) {
  // The lambda turns the MessagePage pointer into the QWidget pointer its signature names; the
  // other scenes return that type already.
  renderer.add("message_list", [](QWidget* window) -> QWidget* { return pageWithNotices(window); });
  renderer.add("message_empty", noNotices);
  renderer.add("message_filter_open", filterOpen);
  renderer.add("message_detail", detail);
}
