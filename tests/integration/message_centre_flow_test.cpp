#include "login_fixture.h"
#include "look_switch.h"
#include "main_window_host.h"

#include "api_account/demo_users.h"
#include "api_account/notice_board.h"
#include "pages/message/notice_requests_sent.h"
#include "support/fakes/fake_connectivity.h"

#include "common/theme_colors.h"
#include "pages/main/main_page.h"
#include "pages/main/navigation_rail.h"
#include "pages/main/window_buttons.h"
#include "pages/main/window_sizes.h"
#include "pages/message/message_button_page.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_list_model.h"
#include "pages/message/message_list_page.h"
#include "pages/message/message_metrics.h"
#include "pages/message/message_page.h"
#include "router/my_app.h"
#include "widgets/controls/empty_state.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/dialog.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The message centre in the real main window after a real sign-in: notices,
// the unread probe and the type-255 push all go through the local broker
// over HTTP and the trade socket.
class MessageCentreFlowTest : public LoginFixture {
 protected:
  static constexpr qint64 kUser = DemoAccount::kUserId;

  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    window.reset();
    LoginFixture::TearDown();
  }

  NoticeBoard& board() { return NoticeBoard::of(broker()); }

  // The main window as the application builds it, started, and shown.
  void openMainWindow() {
    main = showMainWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    messages = qobject_cast<MessagePage*>(main->page(MainState::kMessage));
    ASSERT_TRUE(messages);
    replaced = std::make_unique<QSignalSpy>(messages->logic(), &MessageLogic::listChanged);
  }

  // The notice queries the broker answered, as "start size state".
  QStringList queries() {
    QStringList out;
    for (const RestCheckOutcome& outcome : core().outcomes()) {
      if (!outcome.path.endsWith(QStringLiteral("sysnotice/query"))) continue;
      const OrderedJsonMap& p = outcome.params;
      out << QStringLiteral("%1 %2 %3")
                 .arg(p.value("start").toInteger())
                 .arg(p.value("size").toInteger())
                 .arg(p.value("state").toInteger());
    }
    return out;
  }

  bool dotShown() const { return main->titleBar()->dotShown(); }
  QDIconButton* messageButton() const { return main->titleBar()->messageButton(); }

  static void tap(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
  }
  // The title bar's message button; waits for the list it loads.
  void openMessagesAndWait() {
    const int before = int(replaced->count());
    tap(messageButton(), messageButton()->rect().center());
    ASSERT_EQ(main->pages()->currentIndex(), int(MainState::kMessage));
    ASSERT_TRUE(waitUntil([&] { return replaced->count() > before; }));
  }
  void leaveMessages() {
    tap(main->rail()->item(MainState::kMarket), main->rail()->item(MainState::kMarket)->rect().center());
    ASSERT_EQ(main->pages()->currentIndex(), int(MainState::kMarket));
  }
  // A point on notice `row`, `fromTop` below the row's top.
  void tapRow(int row, int fromTop) {
    MessageListPage* list = messages->listPage();
    const QRect box = list->visualRect(list->listModel()->index(row));
    tap(list->viewport(), QPoint(box.left() + 200, box.top() + fromTop));
  }
  QList<qint64> listedIds() const {
    QList<qint64> ids;
    for (const MessageInfo& info : messages->state()->messageList) ids << info.id.value_or(-1);
    return ids;
  }
  bool readOnBroker(qint64 id) {
    for (const NoticeBoard::Notice& notice : board().notices(kUser))
      if (notice.id == id) return notice.read;
    return false;
  }

  // A pushed notice whose body holds a picture on the broker's own address.
  NoticeBoard::Notice pushedNotice(qint64 id) {
    QString base = baseUrl(ServerKind::Rest);
    while (base.endsWith(u'/')) base.chop(1);
    return {id, QStringLiteral("临时停牌公告 %1").arg(id),
            QStringLiteral("<p>请留意以下停牌安排。</p><p><img src=\"%1%2\"></p>")
                .arg(base, QString::fromLatin1(NoticeBoard::kPicturePath)),
            QStringLiteral("2026-12-15 08:00:00"), false};
  }

  FakeConnectivity connectivity;
  std::unique_ptr<QWidget> window;
  MainPage* main = nullptr;
  MessagePage* messages = nullptr;
  std::unique_ptr<QSignalSpy> replaced;
};

TEST_F(MessageCentreFlowTest, TheDotFollowsPushesAndReadsFromSignInToTheLastUnreadNotice) {
  board().setNotices(kUser, NoticeBoard::allRead());
  signInWithSockets();
  openMainWindow();

  // The start step's probe asks for one unread notice; there is none.
  ASSERT_TRUE(waitUntil([&] { return queries().contains("0 1 2"); }, kRoundTripBoundMs));
  openMessagesAndWait();
  EXPECT_EQ(queries().last(), "0 100 0");
  EXPECT_EQ(listedIds(), (QList<qint64>{2, 1}));
  // The button shows selected once its group was redrawn, the dot with it.
  ASSERT_TRUE(waitUntil([&] { return messageButton()->btnInfo().isSelected; }));
  EXPECT_FALSE(dotShown());

  // The button while its page shows moves nothing and asks nothing.
  const int sent = int(noticeRequestsSent(httpConsole).size());
  tap(messageButton(), messageButton()->rect().center());
  storedAccount();  // every database job before it answered
  drainEvents();
  EXPECT_EQ(noticeRequestsSent(httpConsole).size(), sent);

  // A notice pushed on the trade socket lights the dot.
  EXPECT_EQ(board().announce(kUser, pushedNotice(50)), 1);
  ASSERT_TRUE(waitUntil([&] { return dotShown(); }));

  // The button again, from another page: the list holds what the broker holds.
  leaveMessages();
  openMessagesAndWait();
  EXPECT_EQ(listedIds(), (QList<qint64>{50, 2, 1}));
  const QAbstractItemModel* model = messages->listPage()->model();
  EXPECT_EQ(model->index(0, 0).data(MessageListModel::ReadRole).toInt(), 0);
  EXPECT_EQ(model->index(0, 0).data(MessageListModel::PreviewRole).toString().trimmed(), "请留意以下停牌安排。");

  // Tick it and mark it read: the reload and the probe put the dot out.
  tapRow(0, MessageMetrics::kRowTop + 5);
  ASSERT_TRUE(messages->state()->messageList.at(0).selected);
  toast.texts.clear();
  RuvoButtonPage* markRead = messages->buttonPage()->markReadButton();
  const int probes = int(queries().count("0 1 2"));
  tap(markRead, markRead->rect().center());
  ASSERT_TRUE(waitUntil([&] { return !dotShown(); }));
  EXPECT_TRUE(readOnBroker(50));
  EXPECT_EQ(toast.texts, QStringList{"操作成功"});
  EXPECT_EQ(queries().count("0 1 2"), probes + 1);
  EXPECT_EQ(messages->listPage()->model()->index(0, 0).data(MessageListModel::ReadRole).toInt(), 1);

  // Another push; this time the notice is opened in the detail dialog.
  EXPECT_EQ(board().announce(kUser, pushedNotice(51)), 1);
  ASSERT_TRUE(waitUntil([&] { return dotShown(); }));
  leaveMessages();
  openMessagesAndWait();
  ASSERT_EQ(listedIds().value(0), 51);
  tapRow(0, MessageMetrics::kRowHeight - 20);
  const QList<Dialog*> open = Dialog::openDialogs();
  ASSERT_FALSE(open.isEmpty());
  auto* detail = dynamic_cast<MessageDetailPage*>(open.last());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->noticeTitle()->text(), "临时停牌公告 51");
  ASSERT_TRUE(waitUntil([&] { return !dotShown(); }));
  EXPECT_TRUE(readOnBroker(51));

  // Neither the list preview nor the detail asked the broker for the picture.
  EXPECT_TRUE(recorder().requestsTo(ServerKind::Rest, QString::fromLatin1(NoticeBoard::kPicturePath)).isEmpty());
}

TEST_F(MessageCentreFlowTest, AfterSignInTheDotShowsWhenTheBrokerHoldsAnUnreadNotice) {
  board().setNotices(kUser, NoticeBoard::oneUnread());
  signInWithSockets();
  openMainWindow();
  ASSERT_TRUE(waitUntil([&] { return dotShown(); }));
  EXPECT_EQ(queries(), QStringList{"0 1 2"});
  EXPECT_TRUE(messages->state()->messageList.isEmpty());  // the page loads only when shown
}

// Customer 47 holds no notice on the broker. Through the real window, in
// the smallest window the client allows and at the laptop size, in both
// languages and both themes: the message centre says so ("暂无数据") where
// its rows would be, and nothing of it scrolls (it was a blank list under a
// body that scrolled, in a small window, into more blank). The rail marks
// the page shown: none of its items while the message centre shows (交易
// stayed marked), 交易 again once it is chosen. A notice arriving later shows
// in the list in place of the empty state. Pictured into
// $QD_MAIN_WINDOW_PICTURES when set.
TEST_F(MessageCentreFlowTest, WithoutNoticesThePageSaysSoScrollsNothingAndTheRailMarksNoItem) {
  constexpr qint64 kTrader = DemoUsers::kTraderId;
  ASSERT_TRUE(board().notices(kTrader).isEmpty());
  signInWithSockets(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  openMainWindow();
  ASSERT_FALSE(HasFatalFailure());
  ThemeUtils::setRebuildHook(&MyApp::rebuildAll);
  QTemporaryDir scratch;
  const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                             ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                             : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  NavigationRail* rail = main->rail();
  const QList<BtnInfo>& items = main->logic()->state()->itemList;
  const auto marked = [&] {
    QList<int> shown;
    for (int i = 0; i < int(items.size()); ++i)
      if (rail->imageOf(i) == items[i].selectedImage) shown << i;
    return shown;
  };
  const struct {
    qint64 topicColor;
    const char* theme;
    const char* locale;
    const char* text;
  } looks[] = {{1, "light", "zh_CN", "暂无数据"},
               {2, "dark", "en_US", "No data"},
               {1, "light", "en_US", "No data"},
               {2, "dark", "zh_CN", "暂无数据"}};
  for (const auto& look : looks) {
    ASSERT_TRUE(switchLook(look.topicColor, look.locale));
    for (const QSize size : {MyApp::kStartSize, WindowSizes::kOnLaptop}) {
      SCOPED_TRACE(testing::Message() << look.theme << " " << look.locale << " " << size.width() << "x"
                                      << size.height());
      window->setFixedSize(size);
      tap(main->rail()->item(MainState::kTrade), main->rail()->item(MainState::kTrade)->rect().center());
      ASSERT_TRUE(waitUntil([&] { return marked() == QList<int>{MainState::kTrade}; }));
      openMessagesAndWait();
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_TRUE(waitUntil([&] { return marked().isEmpty(); })) << "marked: " << marked().size();
      drainEvents();
      EXPECT_TRUE(messages->showsEmptyState());
      EXPECT_EQ(messages->emptyState()->text(), QString::fromUtf8(look.text));
      EXPECT_FALSE(messages->listPage()->isVisible()) << "a blank list";
      const QRect empty(messages->emptyState()->mapTo(window.get(), QPoint()), messages->emptyState()->size());
      const QRect view(main->bodyScroll()->viewport()->mapTo(window.get(), QPoint()),
                       main->bodyScroll()->viewport()->size());
      EXPECT_TRUE(view.contains(empty)) << "the empty state in view";
      // The action bar in the theme shown, not the one it was built in.
      const QImage bar = messages->buttonPage()->markReadButton()->grab().toImage();
      EXPECT_EQ(QColor(bar.pixel(4, bar.height() / 2)), ThemeColors::current().background) << "the button's ground";
      for (const QScrollBar* bar : messages->findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->isVisible()) << "a bar of the page";
      for (const QScrollBar* bar : {main->bodyScroll()->verticalScrollBar(), main->bodyScroll()->horizontalScrollBar()})
        EXPECT_EQ(bar->maximum(), 0) << "the page's body scrolls";
      EXPECT_TRUE(
          window->grab().save(QDir(folder).filePath(QStringLiteral("message_centre_empty_%1_%2_%3x%4.png")
                                                        .arg(QLatin1String(look.theme), QLatin1String(look.locale))
                                                        .arg(size.width())
                                                        .arg(size.height()))));
    }
  }
  ThemeUtils::setRebuildHook({});

  // A notice comes: the list shows it, the empty state goes.
  EXPECT_EQ(board().announce(kTrader, pushedNotice(60)), 1);
  leaveMessages();
  openMessagesAndWait();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(listedIds(), QList<qint64>{60});
  EXPECT_FALSE(messages->showsEmptyState());
  EXPECT_TRUE(messages->listPage()->isVisible());
}

}  // namespace
