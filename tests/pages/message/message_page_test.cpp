/*
 * Runs the whole message page in a real window and checks what a user sees and can reach with the
 * mouse or Escape. Clicks go through tap and tapRow to the widgets, these act on the page's
 * controller, and the controller talks to the test broker; results are read back from the page
 * state, the list model and the recorded traffic. The page creates the controller itself, so the
 * fixture only borrows it. Popups and dialogs live outside the page and have to be closed before
 * the window goes.
 */
#include "message_test_support.h"

#include "pages/message/message_button_page.h"
#include "pages/message/message_choose_pop_page.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_list_model.h"
#include "pages/message/message_list_page.h"
#include "pages/message/message_metrics.h"
#include "pages/message/message_page.h"
#include "widgets/controls/empty_state.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The page in a window of its own, against the broker, driven by clicks.
class MessagePageTest : public MessageFixture {
 protected:
  // The base fixture comes first, so that the broker is in place when the page builds its
  // controller. The inherited logic and replaced members are then pointed at that controller,
  // which makes helpers such as load and waitForReplace work on the page.
  void SetUp() override {
    MessageFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(900, 700);
    page = new MessagePage(window.get());
    page->setGeometry(0, 60, 900, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    logic = page->logic();
    replaced = std::make_unique<QSignalSpy>(logic, &MessageLogic::listChanged);
  }
  // Popup and dialogs are closed while the window still exists, then pending events are run so
  // that their cleanup finishes. The window goes before the base fixture, because the page in it
  // still uses what that fixture set up.
  void TearDown() override {
    PopToastManager::instance().dismiss();
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    window.reset();
    MessageFixture::TearDown();
  }

  // Runs the event loop after the click, so that work queued by it is done when the caller looks
  // at the result.
  static void tap(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
  }
  // A point on row `row` of the list, `fromTop` below the row's top.
  void tapRow(int row, int fromTop) {
    // The distance from the top decides what a tap does: near the top, as with 5, 20 or 30, it
    // ticks the row, and near the bottom it opens the notice.
    MessageListPage* list = page->listPage();
    const QRect box = list->visualRect(list->listModel()->index(row));
    tap(list->viewport(), QPoint(box.left() + 200, box.top() + fromTop));
  }
  // Gives null both when no dialog is open and when the latest one is of another kind.
  MessageDetailPage* openDetail() {
    const QList<Dialog*> open = Dialog::openDialogs();
    return open.isEmpty() ? nullptr : dynamic_cast<MessageDetailPage*>(open.last());
  }

  std::unique_ptr<QWidget> window;
  // Owned by the window as its child, so it is not to be deleted here and is no longer valid after
  // window.reset().
  MessagePage* page = nullptr;
};

TEST_F(MessagePageTest, BuildsItsControllerAndTheActionBar) {
  EXPECT_EQ(ControllerRegistry::find<MessageLogic>(), page->logic());
  const MessageState* state = page->state();
  EXPECT_EQ(state->index, 0);
  EXPECT_TRUE(state->messageList.isEmpty());
  EXPECT_FALSE(state->dropDown);
  EXPECT_FALSE(state->isAll);

  MessageButtonPage* bar = page->buttonPage();
  EXPECT_EQ(bar->height(), 46);
  EXPECT_EQ(bar->markReadButton()->size(), QSize(100, 26));
  EXPECT_EQ(bar->markReadButton()->borderColor(), QColor::fromRgba(0xFFFCBD31));
  EXPECT_EQ(bar->deleteButton()->size(), QSize(80, 26));
  EXPECT_EQ(bar->deleteButton()->borderColor(), QColor::fromRgba(0xFFFB5B51));
  EXPECT_EQ(bar->filterRect().size(), QSize(100, 26));
  // QRect::right() is left + width - 1, so width - 11 leaves a margin of 10 pixels on the right.
  EXPECT_EQ(bar->filterRect().right(), bar->width() - 11);
  EXPECT_EQ(bar->filterText(), "全部");
  // Nothing read yet: no "No data" before the broker said so.
  EXPECT_FALSE(page->showsEmptyState());
}

TEST_F(MessagePageTest, SaysItHoldsNoNoticeOnlyOnceAReadFoundNone) {
  board->setNotices(kUser, {});
  signIn();
  // An arrival elsewhere reads nothing, and not knowing must look different from knowing there are
  // none.
  arrive(2.0);  // another page: nothing is read
  EXPECT_FALSE(page->showsEmptyState());

  load();
  drainEvents();
  // The empty state where the rows go, under the bar and its line.
  EXPECT_TRUE(page->showsEmptyState());
  EXPECT_FALSE(page->listPage()->isVisible());
  // The bar takes 46 pixels and the line below it 1, which puts the first free row of pixels at
  // 47.
  EXPECT_EQ(page->emptyState()->geometry().top(), 47);

  board->setNotices(kUser, NoticeBoard::oneUnread());
  load();
  EXPECT_FALSE(page->showsEmptyState());
  EXPECT_TRUE(page->listPage()->isVisible());
  EXPECT_EQ(page->listPage()->listModel()->rowCount(), board->notices(kUser).size());
}

TEST_F(MessagePageTest, TapsTickRowsAndSelectAllAndDeleteSendsTheTickedIds) {
  board->setNotices(kUser, NoticeBoard::oneUnread());
  signIn();
  load();
  ASSERT_EQ(page->listPage()->model()->rowCount(), 3);
  const MessageState* state = page->state();

  // Two different heights within the upper part of a row, to show that the whole band ticks and
  // not just one spot.
  tapRow(0, 20);  // header line
  tapRow(2, 5);
  EXPECT_TRUE(state->messageList.at(0).selected);
  EXPECT_TRUE(state->messageList.at(2).selected);
  EXPECT_TRUE(page->listPage()->model()->index(2, 0).data(MessageListModel::SelectedRole).toBool());
  // The third and last row: with it the page must find by itself that all are ticked.
  tapRow(1, 30);
  EXPECT_TRUE(state->isAll);

  MessageButtonPage* bar = page->buttonPage();
  // The box toggles: the first tap clears all the ticks, the second sets them again.
  tap(bar, bar->selectAllRect().center());
  EXPECT_FALSE(state->isAll);
  tap(bar, bar->selectAllRect().center());
  EXPECT_TRUE(state->isAll);
  // Unticks the middle row, which leaves rows 0 and 2. The list shows ids 3, 2, 1 from the top, so
  // the delete sends "3,1" and notice 2 remains.
  tapRow(1, 30);

  const int before = int(replaced->count());
  tap(bar->deleteButton(), bar->deleteButton()->rect().center());
  ASSERT_TRUE(waitForReplace(before));
  EXPECT_EQ(traffic().at(1), "update 3,1 2");
  EXPECT_EQ(toast.texts, QStringList{"操作成功"});
  EXPECT_EQ(listedIds(), QList<qint64>{2});
}

TEST_F(MessagePageTest, FilterListOpensUnderTheBoxAndItsRowsChooseTheFilter) {
  signIn();
  load();
  MessageButtonPage* bar = page->buttonPage();
  tap(bar, bar->filterRect().center());
  EXPECT_TRUE(page->state()->dropDown);
  ASSERT_TRUE(PopToastManager::instance().isShowing());
  auto* list = window->findChild<MessageChoosePopPage*>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->current(), 0);
  // The list is 100 wide and starts at 900 - 110 = 790, so its right edge lines up with the filter
  // box, 10 pixels from the window's edge.
  EXPECT_EQ(QRect(list->mapTo(window.get(), QPoint(0, 0)), list->size()), QRect(900 - 110, 80, 100, 90));

  // A tap outside closes it without a choice; the arrow points down again.
  QWidget* layer = PopToastManager::instance().currentEntry();
  ASSERT_TRUE(layer);
  tap(layer, QPoint(10, 600));
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  EXPECT_FALSE(page->state()->dropDown);

  // So does Escape, as the window system sends it.
  tap(bar, bar->filterRect().center());
  ASSERT_TRUE(page->state()->dropDown);
  // Sent to the native window and not to a widget, so the key takes the normal route through focus
  // handling and a popup that only listened on itself would be found out.
  QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
  drainEvents();
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  EXPECT_FALSE(page->state()->dropDown);

  tap(bar, bar->filterRect().center());
  // Looked up afresh after reopening; the pointer from the first opening may no longer be valid.
  list = window->findChild<MessageChoosePopPage*>();
  ASSERT_TRUE(list);
  const int before = int(replaced->count());
  // Row 2 of the list stands for filter value 2, the last number in the query expected below.
  tap(list, list->rowRect(2).center());
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  EXPECT_FALSE(page->state()->dropDown);
  ASSERT_TRUE(waitForReplace(before));
  EXPECT_EQ(traffic().last(), "query 0 100 2");
  EXPECT_EQ(bar->filterText(), "未读");
}

TEST_F(MessagePageTest, ARowTapOpensTheDetailAtOnceAndATapOutsideClosesIt) {
  signIn();
  load();
  // Keeps the answer to the update away, so the dialog can only have been opened by the tap
  // itself.
  core->setSwitch(QStringLiteral("FinanceAppAPI/sysnotice/update"), RestSwitch::hold());
  // A copy, because a reload would replace the list that a reference points into.
  const MessageInfo first = page->state()->messageList.at(0);
  // Tall enough for the detail (a shorter window scrolls it).
  window->resize(900, 740);
  tapRow(0, MessageMetrics::kRowHeight - 20);

  MessageDetailPage* detail = openDetail();
  ASSERT_TRUE(detail);  // the update is still unanswered
  EXPECT_EQ(detail->panel()->size(), QSize(732, 700));
  EXPECT_EQ(detail->titleBar()->titleLabel()->text(), "公告详情");
  EXPECT_EQ(detail->noticeTitle()->text(), *first.noticeName);
  EXPECT_EQ(detail->noticeTitle()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(detail->timeLine()->text(), "发布时间：" + *first.createtime);
  ASSERT_TRUE(waitForTraffic(2));
  EXPECT_EQ(traffic().at(1), QStringLiteral("update %1 1").arg(*first.id));

  // Closing may hide the dialog or delete it. The guarded pointer turns null on deletion, so both
  // outcomes can be checked without touching a dead object.
  QPointer<MessageDetailPage> guard = detail;
  // The panel is 732 wide in a window of 900, so this corner lies outside it.
  tap(detail, QPoint(5, 5));
  EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(MessagePageTest, PreviewsShowTheFirstVisibleText) {
  struct Case {
    const char* name;
    QString html;
    QString preview;
  };
  // The preview must skip what a reader does not see as text: line breaks, tabs and the wide space
  // U+3000 in the first case, style and title contents in the second, a picture in the third.
  const Case cases[] = {
      {"leading white space", "\n  \t<p>  　尊敬的客户：系统升级</p>", "尊敬的客户：系统升级"},
      {"markup first",
       "<html><head><style>p{}</style><title>T</title></head><body><div><span></span><h3>休市安排</h3>"
       "</div></body></html>",
       "休市安排"},
      {"picture first", "<p><img src=\"https://example.invalid/a.png\"></p><p>图后文字</p>", "图后文字"},
  };
  QList<NoticeBoard::Notice> notices;
  qint64 id = 1;
  // Ids go up from 1 in the order of the cases, and the loop below relies on row i of the model
  // showing case i.
  for (const Case& c : cases) notices.append({id++, QString::fromUtf8(c.name), c.html, "2026-12-01 09:00:00", false});
  board->setNotices(kUser, notices);
  signIn();
  load();
  const QAbstractItemModel* model = page->listPage()->model();
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(model->index(i, 0).data(MessageListModel::PreviewRole).toString(), cases[i].preview);
    EXPECT_EQ(model->index(i, 0).data(MessageListModel::TimeRole).toString(), "2026-12-01 09:00:00");
  }
}

}  // namespace
