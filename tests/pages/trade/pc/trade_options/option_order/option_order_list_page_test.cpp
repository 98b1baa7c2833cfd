#include "pages/trade/pc/trade_options/option_order/option_order_list_page.h"
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"
#include "pages/trade/pc/trade_options/option_order/option_order_delegate.h"
#include "pages/trade/pc/trade_options/option_order/option_order_fixture.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_model.h"
#include "pages/trade/pc/trade_options/sideways_list_check.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/pager.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/widget_test_window.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QToolTip>
#include <QTreeView>

class OptionOrderListPageTest : public OptionOrderFixture {
 protected:
  void SetUp() override {
    OptionOrderFixture::SetUp();
    window = makeTestWindow(1400, 700);
    page = new OptionOrderListPage(window.get(), orderServices());
    page->resize(1400, 700);
    page->show();
    drainEvents();
    take("list")[0].answer(page_(rows(30), 31));
    drainEvents();
  }
  void TearDown() override {
    PopToastManager::instance().dismiss();
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionOrderFixture::TearDown();
  }
  static QJsonObject page_(const QJsonArray& r, qint64 count) { return OptionOrderFixture::page(r, count); }
  QRect actions(int row) {
    return OptionOrderColumns::cellRects(
        page->list()->visualRect(page->model()->index(row, 0)))[OptionOrderColumns::kActions];
  }
  QFont linkFont() { return OptionOrderDelegate::linkFont(page->list()->font()); }
  void click(const QPoint& at) {
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
  }
  CustomRuvoDialog* confirmation() const {
    for (Dialog* d : Dialog::openDialogs())
      if (auto* c = dynamic_cast<CustomRuvoDialog*>(d)) return c;
    return nullptr;
  }
  void save(const QString& name) { page->grab().save(QDir::temp().filePath("option-orders-" + name + ".png")); }

  std::unique_ptr<QWidget> window;
  OptionOrderListPage* page = nullptr;
};

TEST_F(OptionOrderListPageTest, ThePagerRowShowsOnlyWhileExpandedWithMoreThanOnePage) {
  EXPECT_EQ(page->model()->rowCount(), 30);
  EXPECT_EQ(page->pager(), nullptr);  // not expanded
  expanded = true;
  expansionChanged();
  ASSERT_NE(page->pager(), nullptr);
  EXPECT_EQ(page->countLabel()->text(), "共31条");
  EXPECT_EQ(page->pager()->state().totalPages(), 2);
  save("expanded");

  tap(page->pager()->numberButton(2));
  drainEvents();
  QList<Call> asked = take("list");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].loading);
  EXPECT_EQ(body(asked[0])["pageNum"].toInt(), 2);
  asked[0].answer(page_(rows(1, 5031), 31));
  drainEvents();
  EXPECT_EQ(page->model()->rowCount(), 1);
  EXPECT_EQ(page->pager()->pageNum(), 2);

  page->logic()->lookUp();
  take("list")[0].answer(page_(rows(30), 30));
  drainEvents();
  EXPECT_EQ(page->pager(), nullptr);  // one page
}

// A page's reply and a language change update the pager row in place: the
// tapped number survives its own tap and shows the new page.
TEST_F(OptionOrderListPageTest, ThePagerRowIsUpdatedInPlace) {
  expanded = true;
  expansionChanged();
  Pager* pager = page->pager();
  ASSERT_NE(pager, nullptr);
  QPointer<PagerButton> second = pager->numberButton(2);
  tap(second);
  take("list")[0].answer(page_(rows(1, 5031), 31));
  drainEvents();
  EXPECT_EQ(page->pager(), pager);
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(second->isCurrent());

  QLabel* count = page->countLabel();
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(page->pager(), pager);
  EXPECT_EQ(page->countLabel(), count);
  EXPECT_EQ(count->text(), Texts::tr(QStringLiteral("共")) + "31" + Texts::tr(QStringLiteral("条")));
  EXPECT_EQ(pager->arrow(PagerButton::Kind::Last)->toolTip(), Texts::tr(QStringLiteral("最后页")));
  EXPECT_EQ(page->lookUpButton()->text(), Texts::tr(QStringLiteral("查询")));
}

TEST_F(OptionOrderListPageTest, RevokeShowsOnlyOnChangeableRowsAndAsksFirst) {
  // Row 0 is changeable (canUpdate 1), row 1 is not.
  const QRect revoke0 = OptionOrderColumns::revokeRect(actions(0), linkFont());
  const QRect revoke1 = OptionOrderColumns::revokeRect(actions(1), linkFont());
  click(revoke1.center());
  EXPECT_EQ(confirmation(), nullptr);
  click(revoke0.center());
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->message()->text(), "确定要撤销此订单吗?");
  tap(confirmation()->confirmButton());
  drainEvents();
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_EQ(take("revoke").value(0).body, R"({"id":5001})");
}

TEST_F(OptionOrderListPageTest, DetailAsksForTheOrderOfTheRow) {
  click(OptionOrderColumns::detailRect(actions(1), linkFont(), false).center());
  EXPECT_EQ(take("detail").value(0).body, R"({"id":5002})");
}

TEST_F(OptionOrderListPageTest, FiltersShowTheirChoicesAndTheDatesAsARange) {
  EXPECT_EQ(page->dateBox()->text(), "2026-03-05~2026-03-05");
  page->showStatusChoices();
  drainEvents();
  auto* pop = window->findChild<AlgoSelectPop*>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->rowCount(), 8);
  tap(pop->row(5));
  drainEvents();
  EXPECT_EQ(page->statusChooser()->box()->shownText(), "已交易");
  EXPECT_TRUE(take("list").isEmpty());

  tap(page->dateBox());
  drainEvents();
  DateRangeDialog* picker = nullptr;
  for (Dialog* d : Dialog::openDialogs())
    if (auto* p = dynamic_cast<DateRangeDialog*>(d)) picker = p;
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->start(), QDate(2026, 3, 5));
  picker->pick(QDate(2026, 2, 1));
  picker->pick(QDate(2026, 3, 2));
  picker->confirm();
  drainEvents();
  EXPECT_EQ(page->dateBox()->text(), "2026-02-01~2026-03-02");
  EXPECT_TRUE(take("list").isEmpty());

  tap(page->lookUpButton());
  drainEvents();
  const QJsonObject sent = body(take("list").value(0));
  EXPECT_EQ(sent["status"].toString(), "5");
  EXPECT_EQ(sent["startTime"].toString(), "2026-02-01");
  save("filtered");
}

// A text too long for its cell even on two lines is cut and shows whole on
// hover; the date and time take two lines instead; a text that fits has no
// tooltip.
TEST_F(OptionOrderListPageTest, OnlyACellShownCutShowsWholeOnHover) {
  const QString longNumber = QStringLiteral("OP2026030512345678");
  QJsonArray list = rows(2);
  QJsonObject first = list[0].toObject();
  first["orderNo"] = longNumber;
  list[0] = first;
  page->logic()->lookUp();
  take("list")[0].answer(page_(list, 2));
  drainEvents();
  constexpr int kAppliedColumn = 10;
  struct Case {
    int row;
    int column;
    QString tip;
  };
  // The cases without a tooltip come first: a shown tooltip hides only after a delay.
  const Case cases[] = {
      {1, 0, QString()},               // a short number
      {0, kAppliedColumn, QString()},  // "2026-03-05 09:41:00" on two lines
      {0, 0, longNumber},
  };
  QWidget* viewport = page->list()->viewport();
  for (const Case& c : cases) {
    const QPoint at =
        OptionOrderColumns::cellRects(page->list()->visualRect(page->model()->index(c.row, 0)))[c.column].center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    // Shown as plain text.
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(),
              c.tip.isEmpty() ? QString() : Qt::convertFromPlainText(c.tip))
        << c.row << " column " << c.column;
  }
  QToolTip::hideText();
  save("cut-number");
}

// Every column shows its title and its values whole, in both languages, in
// the lists area of the smallest window the pages are laid out for (680 px),
// of the laptop's (1020) and of a full-screen window: the list scrolls
// sideways where its columns need more, its titles with it, and the links at
// its end come into view and work. Read as the gallery's layout check reads a
// view; an order number, a notional, a state cut to "O…", "1,0…", "交…" fail.
TEST_F(OptionOrderListPageTest, EveryColumnReadsWholeAndANarrowListScrollsSideways) {
  QJsonArray list = rows(3);
  QJsonObject dealt = list[0].toObject();
  dealt["orderNo"] = "OP202603055001";
  dealt["principalDeal"] = "1000000";
  dealt["orderPriceDeal"] = "366.125";
  dealt["contractNo"] = "OC9101";
  dealt["orderStateStr"] = "待风控确认";
  list[0] = dealt;
  page->logic()->lookUp();
  take("list")[0].answer(page_(list, 3));
  SidewaysListCheck::run(window.get(), page, 700, page->list(), {QStringLiteral("海港科技")}, [this] {
    const QRect revoke = OptionOrderColumns::revokeRect(actions(0), linkFont());
    EXPECT_TRUE(page->list()->viewport()->rect().contains(revoke)) << "the links in view";
    click(revoke.center());
    ASSERT_NE(confirmation(), nullptr);
    confirmation()->close();
    drainEvents();
  });
  save("narrow");
}
