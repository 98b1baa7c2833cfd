/*
 * Runs the contract list page in a real test window, with recorded services, pushed quotes and a
 * clock the tests move by hand. SetUp answers the page's first query with four rows, and the tests
 * then scroll, click, hover, query and switch language or theme as a user would. Quotes go through
 * the logic to the model, which reports changed prices on the next frame, so a test must advance
 * the clock and drain events before it reads them. Some tests also save screenshots, which nothing
 * compares.
 */
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"
#include "common/theme_colors.h"
#include "common/theme_utils.h"
#include "pages/main/frame_coalescer.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_page.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/option_trade/contract_samples.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "pages/trade/pc/trade_options/option_trade/option_detail_opener.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/socket_push.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/dialog.h"
#include "widgets/form/chooser_box.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace ContractSamples;

// Row numbers in the tests refer to the list answered in SetUp, unless a test queries again.
class OptionTradePageTest : public OptionFixture {
 protected:
  void SetUp() override {
    OptionFixture::SetUp();
    window = makeTestWindow(1200, 500);
    // The page takes no logic as an argument, so the one with the recording services is put into
    // the registry before the page is built.
    logic = ControllerRegistry::put(new OptionTradeLogic(recordingServices()));
    page = new OptionTradePage(window.get());
    page->resize(1200, 500);
    page->show();
    drainEvents();
    // Row 0 is 9101, row 1 is 9102 without exercise, row 2 is 9104 on 00005 waiting for upload,
    // and row 3 is 9103. Rows 0, 1 and 3 share the code 00700_XHKG and are priced together.
    take("contracts")[0].answer(
        listReply({contract(9101), with(contract(9102), "isCanNominal", 0),
                   with(with(contract(9104, "00005_XHKG"), "status", 6), "statusStr", "待上传"), contract(9103)}));
    drainEvents();
  }
  void TearDown() override {
    // Drops the opener a test may have installed; its lambda refers to a local variable that no
    // longer exists once the test body has ended.
    OptionDetailOpener::install({});
    PopToastManager::instance().dismiss();
    // Dialogs are closed and their pending events run while the window still exists; the window
    // goes next and the base fixture last.
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionFixture::TearDown();
  }
  // The links are areas within one cell, not widgets, so their place is worked out with the column
  // code's own rectangles. Scroll first: the cell's position changes with the strip.
  QPoint linkPoint(int row, bool exercise) {
    QFont font = page->table()->font();
    // Size and underline have to match the font the links are measured with, or the computed
    // centre could miss the text.
    font.setPixelSize(OptionContractColumns::kFontSize);
    font.setUnderline(true);
    const QFontMetrics metrics(font);
    const QRect cell = page->table()->cellRect(row, OptionContractColumns::kActions);
    // The place of "详情" depends on whether "行权" stands beside it. The exercise point is computed
    // without that check, so a test can also click where no such link is offered.
    const bool offers = page->model()->contractAt(row)->canExercise();
    return exercise ? OptionContractColumns::exerciseRect(cell, metrics).center()
                    : OptionContractColumns::detailRect(cell, metrics, offers).center();
  }
  void click(const QPoint& at) {
    QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
  }
  // Opens no batch itself, so the caller puts one around its quotes and decides how many are
  // delivered together.
  static void quote(const QString& code, double price) {
    auto info = std::make_shared<YsHqInfo>();
    info->contractNo1 = code;
    info->qLastPrice = price;
    SocketPushes::announceQuote(info);
  }
  // The picture goes into the temporary directory for a person to look at; a failed save does not
  // fail the test.
  void save(const QString& name) { page->grab().save(QDir::temp().filePath("option-contracts-" + name + ".png")); }

  std::unique_ptr<QWidget> window;
  OptionTradeLogic* logic = nullptr;
  OptionTradePage* page = nullptr;
};

TEST_F(OptionTradePageTest, ShowsEveryContractInFixedColumnsUnderOneScrollingStrip) {
  QTableView* table = page->table();
  ASSERT_EQ(page->model()->rowCount(), 4);
  EXPECT_EQ(table->horizontalHeader()->sectionSize(OptionContractColumns::kPrincipal), 160);
  EXPECT_EQ(table->rowHeight(0), OptionContractColumns::kRowHeight);
  EXPECT_EQ(page->model()->headerData(OptionContractColumns::kPrice, Qt::Horizontal, Qt::DisplayRole), "现价");
  // Row 2 has status 6, for which the profit is withheld although the record carries one.
  EXPECT_EQ(page->model()->index(2, OptionContractColumns::kProfit).data(), "--");
  EXPECT_EQ(page->model()->index(0, OptionContractColumns::kProfit).data(), "-1,234.50");
  // Wider than the page: the strip shows, and the header moves with the rows.
  QScrollBar* strip = table->horizontalScrollBar();
  EXPECT_TRUE(strip->isVisible());
  ASSERT_GT(strip->maximum(), 0);
  // Measured before scrolling: the header has to move left with the strip, and afterwards header
  // and cells must report the same position for the column.
  const int headerBefore = table->horizontalHeader()->sectionViewportPosition(OptionContractColumns::kActions);
  strip->setValue(strip->maximum());
  drainEvents();
  EXPECT_LT(table->horizontalHeader()->sectionViewportPosition(OptionContractColumns::kActions), headerBefore);
  EXPECT_EQ(table->columnViewportPosition(OptionContractColumns::kActions),
            table->horizontalHeader()->sectionViewportPosition(OptionContractColumns::kActions));
  save("scrolled");
}

// "行权" only where the contract offers it; a click opens the dialog with
// the row's record (live price included); "详情" asks the fresh record and
// hands it to the detail opener.
TEST_F(OptionTradePageTest, TheLinksOpenTheExerciseDialogAndTheDetail) {
  // The link column is brought into view at the right end before any point is computed, since a
  // click outside the viewport would not reach it.
  page->table()->horizontalScrollBar()->setValue(page->table()->horizontalScrollBar()->maximum());
  drainEvents();
  {
    // The inner block ends the batch, so the price is in the row before the click.
    EventBus::Batch batch;
    quote("00700_XHKG", 11.25);
  }
  QSignalSpy asked(logic, &OptionTradeLogic::exerciseRequested);
  click(linkPoint(1, true));  // 9102 offers no exercise: the click lands beside "详情"
  EXPECT_TRUE(asked.isEmpty());
  click(linkPoint(0, true));
  ASSERT_EQ(asked.size(), 1);
  const QList<Dialog*> dialogs = Dialog::openDialogs();
  ASSERT_EQ(dialogs.size(), 1);
  auto* exercise = dynamic_cast<ExerciseOrderPage*>(dialogs[0]);
  ASSERT_TRUE(exercise);
  // The dialog starts from 11.25, the quoted price, and not from the 9.5 in the list reply.
  EXPECT_EQ(exercise->priceField()->field()->text(), "11.25");
  exercise->close();
  drainEvents();

  QList<qint64> opened;
  // Replaces the real detail dialog by a recorder that keeps just the status it is given.
  OptionDetailOpener::install(
      [&opened](QWidget*, const OptionsPositionInfo&, qint64 status, int) { opened << status; });
  click(linkPoint(2, false));
  QList<Call> asks = take("detail");
  ASSERT_EQ(asks.size(), 1);
  EXPECT_EQ(asks[0].body, "9104");
  asks[0].answer(ok(with(contract(9104), "status", QJsonValue::Undefined)));
  drainEvents();
  // Row 2 has status 6 in the list, but the fresh record has none. The result 2 shows that the
  // missing status takes the default and is not filled from the row.
  EXPECT_EQ(opened, QList<qint64>{2});
}

// Quotes mark rows; the table repaints their prices once per frame however
// many arrive between two ticks, and not at all for a code no row holds.
TEST_F(OptionTradePageTest, ABurstOfQuotesRepaintsThePricesOncePerFrame) {
  QSignalSpy changed(page->model(), &QAbstractItemModel::dataChanged);
  {
    EventBus::Batch batch;
    // No row holds this code, so even a whole frame later the model must not have reported a
    // change.
    quote("09988_XHKG", 80);
  }
  clock.advance(FrameCoalescer::kFrameMs);
  drainEvents();
  EXPECT_TRUE(changed.isEmpty());
  {
    EventBus::Batch batch;
    // Odd steps go to 00700 and even ones to 00005. The last odd step is 999, giving 10 + 9.99 =
    // 19.99, and the last even one is 998, giving 19.98; these are the prices that must remain.
    for (int i = 0; i < 1000; ++i) quote(i % 2 ? "00700_XHKG" : "00005_XHKG", 10 + i * 0.01);
  }
  // The batch is delivered by now, but the clock has not moved, so the change is still waiting for
  // its frame.
  EXPECT_TRUE(changed.isEmpty());
  clock.advance(FrameCoalescer::kFrameMs);
  drainEvents();
  // One signal covers both codes and starts at the price column.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().column(), OptionContractColumns::kPrice);
  EXPECT_EQ(page->model()->index(3, OptionContractColumns::kPrice).data(), "19.99 HKD");
  EXPECT_EQ(page->model()->index(2, OptionContractColumns::kPrice).data(), "19.98 HKD");
  save("live");
}

// A name or a price longer than its column is cut with "…" and shows whole on
// hover (the cells were cut without a way to read them); a text that fits
// shows no tooltip.
TEST_F(OptionTradePageTest, ACellItsColumnCutsShowsWholeOnHover) {
  const QString longName = QStringLiteral("宁德时代新能源科技股份有限公司");
  page->queryButton()->click();
  drainEvents();
  // Row 0 gets a name too long for its column while row 1 keeps the short one as the
  // counterexample.
  take("contracts")[0].answer(listReply({with(contract(9101), "commodity", longName), contract(9102)}));
  drainEvents();
  {
    EventBus::Batch batch;
    // Grouping and decimals turn this into "1,054.20 HKD", which no longer fits the price column.
    quote("00700_XHKG", 1054.2);
  }
  clock.advance(FrameCoalescer::kFrameMs);
  drainEvents();
  QTableView* table = page->table();
  // Sends the tooltip event straight to the viewport, so no real mouse has to rest there. An empty
  // string means that no tooltip is showing.
  auto hover = [table](int row, int column) {
    const QPoint at = table->visualRect(table->model()->index(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The cases without a tooltip come first: a shown tooltip hides only after a delay.
  EXPECT_EQ(hover(1, OptionContractColumns::kCommodity), QString());
  EXPECT_EQ(hover(0, OptionContractColumns::kCommodity), longName);
  EXPECT_EQ(hover(0, OptionContractColumns::kPrice), QStringLiteral("1,054.20 HKD"));
  QToolTip::hideText();
}

TEST_F(OptionTradePageTest, AStatusChoiceOnlyChangesTheChooserUntilAQuery) {
  page->showStatusChoices();
  drainEvents();
  auto* pop = window->findChild<AlgoSelectPop*>();
  ASSERT_TRUE(pop);
  ASSERT_EQ(pop->rowCount(), 5);
  // Rows count from 0, so this is the fourth of the five choices; the query below sends it as
  // status "7".
  QTest::mouseClick(pop->row(3), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(page->statusChooser()->box()->shownText(), "待审核-行权");
  EXPECT_TRUE(take("contracts").isEmpty());
  page->queryButton()->click();
  drainEvents();
  QList<Call> queries = take("contracts");
  ASSERT_EQ(queries.size(), 1);
  EXPECT_TRUE(queries[0].body.contains(R"("status":"7")"));
  // Reset needs no press on the query button: it puts the chooser back to "全部" and sends a query
  // with an empty status itself.
  page->resetButton()->click();
  drainEvents();
  EXPECT_EQ(page->statusChooser()->box()->shownText(), "全部");
  EXPECT_TRUE(take("contracts")[0].body.contains(R"("status":"")"));
}

// A language or theme change restyles the filter bar in place: the same
// widgets, what was typed kept, the new texts, widths and colours shown.
TEST_F(OptionTradePageTest, TheFilterBarFollowsLanguageAndThemeInPlace) {
  QTest::keyClicks(page->contractNoField()->field(), "OC91");
  // Collects the widget pointers, so equal lists before and after a change prove that the bar was
  // restyled and not rebuilt.
  const auto bar = [this] {
    return QList<QWidget*>{page->contractNoField(), page->codeOrNameField(), page->statusChooser(), page->queryButton(),
                           page->resetButton()};
  };
  const QList<QWidget*> before = bar();

  // Setting the locale changes what Texts::tr returns; the announcement is what makes the widgets
  // already shown take up the new texts.
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(bar(), before);
  // Makes sure that a translation exists. Without it the comparisons below would also pass on a
  // bar that had not changed.
  ASSERT_NE(Texts::tr(QStringLiteral("合约编号")), QStringLiteral("合约编号"));
  EXPECT_EQ(page->contractNoField()->titleLabel()->text(), Texts::tr(QStringLiteral("合约编号")));
  EXPECT_EQ(page->codeOrNameField()->field()->placeholderText(), Texts::tr(QStringLiteral("请输入名称/代码")));
  EXPECT_EQ(page->contractNoField()->field()->text(), "OC91");
  EXPECT_EQ(page->statusChooser()->box()->look().text, Texts::tr(QStringLiteral("全部")));
  EXPECT_EQ(page->resetButton()->text(), Texts::tr(QStringLiteral("重置")));
  QFont font;
  font.setPixelSize(OptionFormLook::kFontSize);
  // The button is as wide as its text plus 16, but at least 50: a text of 30 pixels gives 50, one
  // of 40 gives 56.
  EXPECT_EQ(page->resetButton()->width(),
            std::max(50, QFontMetrics(font).horizontalAdvance(Texts::tr(QStringLiteral("重置"))) + 16));
  save("english");

  // Copied before the switch, so that the new title colour can be shown to differ from it.
  const QColor darkTitle = page->contractNoField()->titleLabel()->palette().color(QPalette::WindowText);
  // The theme is read from the preference, so that is written first. The update waits for
  // kUpdateDelayMs on the test clock and would not arrive unless the clock is advanced.
  const auto switchTheme = [this](int topicColor) {
    SharedPrefs::setInt(PrefKeys::kTopicColor, topicColor);
    ThemeUtils::changeTheme();
    clock.advance(ThemeUtils::kUpdateDelayMs);
    drainEvents();
  };
  switchTheme(1);
  EXPECT_EQ(bar(), before);
  const ThemeColors& light = ThemeColors::current();
  EXPECT_NE(light.textPrimary, darkTitle);
  EXPECT_EQ(page->contractNoField()->titleLabel()->palette().color(QPalette::WindowText), light.textPrimary);
  EXPECT_EQ(page->statusChooser()->box()->look().borderColor, light.inputBorder);
  save("english-light");
  // Moves the shared theme setting off the light value before the test ends.
  switchTheme(2);
}
