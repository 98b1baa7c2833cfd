/*
 * Works the cash-flow page as a user does, with clicks on the type box, the pop-up list, the date
 * box and the query button, and reads the result from the head, the list model and the dialogs.
 * build() waits for the page's first query, chooseRow() changes the type box, and query() brings
 * rows of that type. The language tests rely on the page keeping its queried rows while their
 * texts change. Pop-ups and pickers lie outside the page's own widgets, so they are looked up
 * through PopToastManager and Dialog.
 */
#include "../mine_view_fixture.h"

#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "pages/mine/pc/capital_flow/capital_flow_page.h"
#include "pages/mine/pc/capital_flow/flow_header.h"
#include "pages/mine/pc/capital_flow/flow_list_model.h"
#include "pages/mine/pc/capital_flow/flow_option_page.h"
#include "pages/mine/pc/mine_box.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

class CapitalFlowPageTest : public MineViewFixture {
 protected:
  static inline const QString kPnl = QStringLiteral("FinanceAppAPI/trade/queryTradeYk");

  CapitalFlowPage* build(qint64 organUserType = 0) {
    auto* logic = new CapitalFlowLogic(new CapitalFlowState(), [organUserType] { return organUserType; });
    // Attached before the page is made, so that the rowsChanged of the page's first query is
    // counted.
    rows = std::make_unique<QSignalSpy>(logic, &CapitalFlowLogic::rowsChanged);
    page = new CapitalFlowPage(window.get(), logic);
    page->resize(1400, 258);
    window->show();
    EXPECT_TRUE(waitUntil([&] { return rows->count() == 1; }));
    return page;
  }

  // Clicks the middle of the row's rectangle in the list's viewport, so the row has to be in view
  // without scrolling. The helper returns void because the ASSERT macros need that; a failed one
  // leaves the helper, not the calling test.
  void chooseRow(int index) {
    QTest::mouseClick(page->typeBox(), Qt::LeftButton);
    drainEvents();
    auto* list = shownTypeList();
    ASSERT_NE(list, nullptr);
    const QRect row = list->visualRect(list->model()->index(index, 0));
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // The choice is done once the pop-up has gone; clicking elsewhere before that could hit the
    // pop-up layer.
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
  }

  // A page listing two profit-and-loss rows, their statuses in the server's words.
  void listProfitAndLoss() {
    // The reply must be in place before the query is pressed. Row 3 is profit and loss, and the
    // two rows have different signs and statuses, so both forms of amount and both words can be
    // checked.
    answer(kPnl, QJsonArray{QJsonObject{{"currency", "HKD"}, {"money", "1234.5"}, {"statusStr", "成功"}},
                            QJsonObject{{"currency", "HKD"}, {"money", "-12.5"}, {"statusStr", "审核中"}}});
    build();
    chooseRow(3);
    query();
  }

  void query() {
    // Compared with the count before the click, since build() has already seen one rowsChanged.
    const int before = int(rows->count());
    QTest::mouseClick(page->queryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return rows->count() > before; }));
  }

  // The record-type list on the pop-up layer, if one shows.
  static FlowOptionPage* shownTypeList() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    if (!layer) return nullptr;
    // Goes through the plain widgets and tests each with dynamic_cast, which works by C++ type and
    // so doesn't depend on the class having its own Qt meta-object.
    for (QWidget* child : layer->findChildren<QWidget*>())
      if (auto* list = dynamic_cast<FlowOptionPage*>(child)) return list;
    return nullptr;
  }

  CapitalFlowPage* page = nullptr;
  std::unique_ptr<QSignalSpy> rows;
};

namespace {

TEST_F(CapitalFlowPageTest, TheHeadShowsTheTypeAndTheRange) {
  build();
  const QDate today = DateRange::today();
  EXPECT_EQ(page->typeBox()->text(), QStringLiteral("入金记录"));
  EXPECT_EQ(page->typeBox()->arrow(), QStringLiteral("assets/pc/images/quotationlist_icon_dropdown.png"));
  EXPECT_EQ(page->dateBox()->text(), DateRange::text(today.addDays(-7)) + u'-' + DateRange::text(today));
  EXPECT_EQ(page->header()->titles().first(), QStringLiteral("发起币种"));
}

TEST_F(CapitalFlowPageTest, TheTypeListOpensUnderTheBoxAndAChoiceClosesIt) {
  build(1);
  QTest::mouseClick(page->typeBox(), Qt::LeftButton);
  drainEvents();
  auto* list = shownTypeList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->model()->rowCount(), 11);
  EXPECT_EQ(list->model()->index(9, 0).data().toString(), QStringLiteral("机构内转记录"));
  EXPECT_EQ(list->size(), QSize(200, 135));
  const QPoint box = page->typeBox()->mapTo(window.get(), QPoint(0, 0));
  // The list is on the pop-up layer and the box is in the page, so both corners are mapped to the
  // window. The list must begin 26 px below the top of the box.
  EXPECT_EQ(list->mapTo(window.get(), QPoint(0, 0)), box + QPoint(0, 26));
  EXPECT_EQ(page->typeBox()->arrow(), QStringLiteral("assets/pc/images/quotationlist_icon_retract.png"));
  render(window.get(), QStringLiteral("flow-type-list"));
  // dismiss() takes the pop-up away and dismissFlowRecord() sets the controller's open flag back,
  // so the click in chooseRow() opens a closed list and doesn't meet one half open.
  PopToastManager::instance().dismiss();
  page->logic()->dismissFlowRecord();

  chooseRow(3);
  EXPECT_EQ(page->typeBox()->text(), QStringLiteral("盈亏记录"));
  EXPECT_EQ(page->header()->titles().first(), QStringLiteral("发起币种"));  // the rows' type stays
}

TEST_F(CapitalFlowPageTest, ALanguageSwitchKeepsTheQueriedTypesLayout) {
  listProfitAndLoss();
  ASSERT_EQ(page->model()->rowCount(), 2);
  EXPECT_EQ(page->model()->kind(), FlowKind::kProfitLoss);
  EXPECT_EQ(page->model()->cellsAt(0)[1].text, QStringLiteral("+1,234.50"));
  render(window.get(), QStringLiteral("flow-pnl"));
  Texts::setLocale(QStringLiteral("en_US"));
  // Setting the locale changes what texts are looked up; the announcement is what tells the page
  // already on show to look them up again. It therefore has to come second.
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(page->model()->kind(), FlowKind::kProfitLoss);
  EXPECT_EQ(page->header()->titles(), (QStringList{"Currency", "Amount", "Type", "State", "Initiate time", "Remark"}));
  EXPECT_EQ(page->typeBox()->text(), QStringLiteral("P&L record"));
  render(window.get(), QStringLiteral("flow-pnl-en"));
}

// The rows listed before a live switch show the server's words in the new
// language at once, as a list queried afresh in it shows them, without a
// query and without losing their place (no reset of the list).
TEST_F(CapitalFlowPageTest, ListedRowsShowTheServerWordsInTheLanguageSwitchedTo) {
  listProfitAndLoss();
  // Joins the text of the cells in row order. It reads `page` at each call, so the same lambda
  // serves the second page built below.
  const auto texts = [this] {
    QStringList all;
    for (int row = 0; row < page->model()->rowCount(); ++row) {
      for (const FlowTable::Cell& cell : page->model()->cellsAt(row)) all << cell.text;
    }
    return all.join(u'|').toStdString();
  };
  const std::string chinese = texts();
  EXPECT_NE(chinese.find("审核中"), std::string::npos);
  const QSignalSpy resets(page->model(), &QAbstractItemModel::modelReset);
  const int queries = calls(kPnl);
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  const std::string switched = texts();
  EXPECT_EQ(calls(kPnl), queries);
  EXPECT_EQ(resets.count(), 0);
  // The old page and its controller are removed before another pair is built. Its texts are
  // already kept in `switched`, and the locale stays English, so the new page gives the reference
  // to compare with.
  delete page;
  ControllerRegistry::clear();
  drainEvents();
  listProfitAndLoss();
  EXPECT_EQ(switched, texts());
  // Equality alone would also hold if both pages had kept the Chinese word, so its absence is
  // checked separately.
  EXPECT_EQ(switched.find("审核中"), std::string::npos) << switched;
}

TEST_F(CapitalFlowPageTest, ThePickerOpensOnTheRangeAndItsAnswerIsKept) {
  build();
  QTest::mouseClick(page->dateBox(), Qt::LeftButton);
  drainEvents();
  DateRangeDialog* picker = nullptr;
  for (Dialog* d : Dialog::openDialogs())
    if (auto* found = dynamic_cast<DateRangeDialog*>(d)) picker = found;
  ASSERT_NE(picker, nullptr);
  const QDate today = DateRange::today();
  EXPECT_EQ(picker->start(), today.addDays(-7));
  EXPECT_EQ(picker->end(), today);
  EXPECT_EQ(picker->calendar()->minimumDate(), DateRange::firstSelectable(today));
  EXPECT_EQ(picker->calendar()->maximumDate(), today);
  EXPECT_EQ(picker->panel()->size(), QSize(350, 500));
  render(picker, QStringLiteral("picker"));
  // The first pick is three days ago and the second ten days ago. As the second is earlier it
  // becomes the start and the first the end, so the range runs from today - 10 to today - 3.
  picker->pick(today.addDays(-3));
  picker->pick(today.addDays(-10));  // before the start: the range runs from it
  EXPECT_EQ(picker->start(), today.addDays(-10));
  EXPECT_EQ(picker->end(), today.addDays(-3));
  // Confirming hands the range back to the page, whose date box must then show it in place of the
  // first seven days.
  picker->confirm();
  drainEvents();
  EXPECT_EQ(page->dateBox()->text(), DateRange::text(today.addDays(-10)) + u'-' + DateRange::text(today.addDays(-3)));
}

}  // namespace
