/*
 * Runs the ended contracts tab as a user would, with real mouse and key events on a shown window.
 * build() registers the controller, creates the page and answers the query sent on opening, so the
 * tests start from a filled table. From there they cover the formatting of cells, the detail
 * dialog, the filter bar with its date picker, and the fit of texts in two languages. Requests are
 * taken from the recording fixture and answered by hand, followed by drainEvents() before the
 * widgets are read.
 */
#include "pages/trade/pc/trade_options/option_history/option_history_page.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_fixture.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_sheet.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"
#include "pages/trade/pc/trade_options/option_history/ended_contract_columns.h"
#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

class OptionHistoryPageTest : public OptionDetailFixture {
 protected:
  void SetUp() override {
    OptionDetailFixture::SetUp();
    window = makeTestWindow(1280, 600);
  }
  // Dialogs are closed first and events drained, so that their clean-up runs while the window
  // still exists. The page pointer is dropped because the window takes the page with it, and only
  // then does the base class clear the controllers.
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    page = nullptr;
    window.reset();
    OptionDetailFixture::TearDown();
  }
  // The tab over recording services, its first query answered with `rows`.
  void build(const QJsonArray& rows) {
    // Has to be registered before the page is created, since the page is given only its parent.
    // The query answered below shows that the two are connected.
    ControllerRegistry::put(new OptionHistoryLogic(recordingServices()));
    page = new OptionHistoryPage(window.get());
    page->setGeometry(0, 0, 1280, 400);
    page->show();
    // An assertion that fails here leaves only build(), not the test that called it. It also
    // requires build() to return void.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    take("ended")[0].answer(ok(rows));
    drainEvents();
  }
  QString cell(int row, int column) const { return page->model()->index(row, column).data().toString(); }
  void save(const QString& name) { page->grab().save(QDir::temp().filePath("option-terminated-" + name + ".png")); }

  std::unique_ptr<QWidget> window;
  OptionHistoryPage* page = nullptr;
};

TEST_F(OptionHistoryPageTest, SixteenColumnsWithFinalPricesAndSettlementsAndOneStrip) {
  // One row with the price empty and the settlement missing altogether. The two gaps show
  // differently: "--" for the price and "0.00" for the settlement.
  QJsonObject bare = contractJson(9502, 5);
  bare["lastPrice"] = "";
  bare.remove("settleMoney");
  build(QJsonArray{contractJson(9501, 5), bare});
  EXPECT_EQ(page->dateBox()->text(), "2026-02-27 - 2026-03-05");
  EXPECT_EQ(page->dateBox()->size(), QSize(195, 26));
  ASSERT_EQ(page->model()->columnCount(), 16);
  QStringList titles;
  for (int c = 0; c < 16; ++c) titles << page->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  EXPECT_EQ(titles,
            (QStringList{"合约编号", "方向", "结构", "交易账户币种", "标的名称", "标的代码", "名义本金", "期初价",
                         "最终价", "交易日", "期限", "可行权日", "最终日期", "结算金额", "状态", "操作"}));
  int width = 0;
  for (int c = 0; c < 16; ++c) width += page->table()->columnWidth(c);
  // At 1600 the columns exceed the page's 1280, which is what gives the horizontal scroll bar
  // checked further down its range.
  EXPECT_EQ(width, 1600);
  // The formats differ by column: no decimals and a currency for the notional, four decimals and a
  // currency for prices, and two decimals without a currency for the settlement.
  EXPECT_EQ(cell(0, EndedContractColumns::kPrincipal), "1,000,000 HKD");
  EXPECT_EQ(cell(0, EndedContractColumns::kOpenPrice), "360.0000 HKD");
  EXPECT_EQ(cell(0, EndedContractColumns::kLastPrice), "368.4000 HKD");
  EXPECT_EQ(cell(0, EndedContractColumns::kSettleMoney), "8,400.00");
  EXPECT_EQ(cell(1, EndedContractColumns::kLastPrice), "--");
  EXPECT_EQ(cell(1, EndedContractColumns::kSettleMoney), "0.00");
  EXPECT_EQ(page->model()->index(0, EndedContractColumns::kContractNo).data(Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignLeft | Qt::AlignVCenter));
  // The table is wider than the tab: its strip scrolls the header with the rows.
  EXPECT_GT(page->table()->horizontalScrollBar()->maximum(), 0);
  save("zh");
}

TEST_F(OptionHistoryPageTest, DetailOpensTheTerminatedFormOfTheDialog) {
  build(QJsonArray{contractJson(9501, 5)});
  // The action column is the last one and starts out beyond the visible width, so it must be
  // scrolled into view before a click can hit it.
  page->table()->scrollTo(page->model()->index(0, EndedContractColumns::kActions));
  drainEvents();
  // cellRect() gives viewport coordinates, so the click goes to the viewport and not to the table
  // itself.
  QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, {},
                    page->table()->cellRect(0, EndedContractColumns::kActions).center());
  QList<Call> sent = take("detail");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, "9501");
  // Tall enough for the dialog (a shorter window scrolls it).
  window->resize(1280, 720);
  QJsonObject reviewed = contractJson(9501, 5);
  reviewed["optionexerciseList"] = QJsonArray{exerciseJson(51)};
  sent[0].answer(ok(reviewed));
  drainEvents();
  // value(0) gives null when no dialog is open, where indexing would be out of range. The cast
  // keeps the null, and the assertion below then ends the test.
  auto* dialog = dynamic_cast<OptionPopDetailPage*>(Dialog::openDialogs().value(0));
  ASSERT_NE(dialog, nullptr);
  // Nothing is returned for a line the sheet does not have: the form for terminated contracts
  // leaves this one out.
  EXPECT_FALSE(dialog->sheet()->valueOf("可行权价"));
  EXPECT_EQ(dialog->sheet()->valueOf("终止日"), "2026-03-01");
  EXPECT_EQ(dialog->panel()->height(), 600);
}

TEST_F(OptionHistoryPageTest, TheFiltersTheRangeBoxAndResetFollowTheController) {
  build(QJsonArray{contractJson(9501, 5)});
  QTest::keyClicks(page->contractNoField()->field(), "OC95");
  QTest::keyClicks(page->codeOrNameField()->field(), "00700");
  QTest::mouseClick(page->dateBox(), Qt::LeftButton);
  drainEvents();
  auto* picker = dynamic_cast<DateRangeDialog*>(Dialog::openDialogs().value(0));
  ASSERT_NE(picker, nullptr);
  // The picker opens on the range already in the box, not on an empty choice.
  EXPECT_EQ(picker->start(), QDate(2026, 2, 27));
  // The first pick sets the start and the second the end. From 1 February, 28 days lead to 1 March
  // and two more to the 3rd, so the range just meets the limit of 30.
  picker->pick(QDate(2026, 2, 1));
  picker->pick(QDate(2026, 3, 3));  // 30 whole days
  picker->confirm();
  drainEvents();
  EXPECT_EQ(page->dateBox()->text(), "2026-02-01 - 2026-03-03");
  // Confirming only changes the box. The query waits for the button, and then carries the range
  // together with both typed filters.
  EXPECT_TRUE(take("ended").isEmpty());

  QTest::mouseClick(page->queryButton(), Qt::LeftButton);
  EXPECT_EQ(
      take("ended").at(0).body,
      R"({"status":5,"startDate":"2026-02-01","endDate":"2026-03-03","name":"OC95","codeOrName":"00700","otype":0})");

  QTest::mouseClick(page->resetButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(page->contractNoField()->field()->text().isEmpty());
  EXPECT_TRUE(page->codeOrNameField()->field()->text().isEmpty());
  EXPECT_EQ(page->dateBox()->text(), "2026-02-27 - 2026-03-05");
  QList<Call> reset = take("ended");
  ASSERT_EQ(reset.size(), 1);
  // An empty list is a successful answer, so the table is emptied and the toast says there is no
  // data.
  reset[0].answer(ok(QJsonArray{}));
  drainEvents();
  EXPECT_EQ(page->model()->rowCount(), 0);
  EXPECT_EQ(toast.texts.last(), "暂无数据");
  save("empty");
}

// A language change restyles the bar in place: the same widgets, the typed
// filter and the chosen range kept, the new texts shown.
TEST_F(OptionHistoryPageTest, TheFilterBarFollowsALanguageChangeInPlace) {
  build(QJsonArray{contractJson(9501, 5)});
  QTest::keyClicks(page->codeOrNameField()->field(), "00700");
  // Pointers are kept, not texts: if the bar were rebuilt, the new widgets would have other
  // addresses even when they looked the same.
  const QList<QWidget*> before{page->contractNoField(), page->codeOrNameField(), page->dateBox(), page->queryButton()};
  const QString range = page->dateBox()->text();
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ((QList<QWidget*>{page->contractNoField(), page->codeOrNameField(), page->dateBox(), page->queryButton()}),
            before);
  EXPECT_EQ(page->codeOrNameField()->field()->text(), "00700");
  EXPECT_EQ(page->codeOrNameField()->titleLabel()->text(), Texts::tr(QStringLiteral("名称/代码")));
  EXPECT_EQ(page->dateBox()->text(), range);
  EXPECT_EQ(page->queryButton()->text(), Texts::tr(QStringLiteral("查询")));
}

// Every column title and filter hint shows whole in either language, also
// after a switch in place: several English titles need wider columns than
// the Chinese ones ("Trading account currency", "Underlying code").
TEST_F(OptionHistoryPageTest, EveryTitleAndHintShowsWholeInEitherLanguage) {
  build(QJsonArray{contractJson(9501, 5)});
  // Measures the current state in whichever language is set; the argument only labels failures. It
  // has to run after the events are drained, or it would see the widths from before the switch.
  const auto expectWhole = [this](const char* locale) {
    for (int c = 0; c < page->model()->columnCount(); ++c) {
      const QString title = page->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      // Measured with the font the model gives the header, because another font would give another
      // width. Adding the padding on both sides gives the least width the section may have.
      const QFont font = page->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
      EXPECT_LE(QFontMetrics(font).horizontalAdvance(title) + 2 * OptionContractColumns::kPadding,
                page->table()->horizontalHeader()->sectionSize(c))
          << locale << ": " << title.toStdString();
    }
    // The frame, its padding and QLineEdit's own 2 px on either side.
    constexpr int kFieldRoom = 2 * (MyAlertFieldPage::kBorderWidth + MyAlertFieldPage::kPaddingH + 2);
    for (MyAlertFieldPage* field : {page->contractNoField(), page->codeOrNameField()}) {
      const QLineEdit* edit = field->field();
      // The hint is measured against the inner edit, with room for both sides added to the text's
      // width.
      EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + kFieldRoom, edit->width())
          << locale << ": " << edit->placeholderText().toStdString();
    }
  };
  // Checked before the switch too, so the second call proves that columns sized for Chinese titles
  // are widened in place.
  expectWhole("zh_CN");
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  expectWhole("en_US");
  save("en");
}
