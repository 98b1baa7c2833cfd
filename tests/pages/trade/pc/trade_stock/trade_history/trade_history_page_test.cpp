/*
 * Drives the real trade history page with mouse and keyboard and checks what it shows, how it lays
 * itself out and what it asks the services for. SetUp registers the frame's controller and those
 * of its three lists before the page is built, so every load lands in the fixture's queries and
 * waits there until a test answers it. Clicks and typed text go through the widgets to the
 * controllers, and the tests read the result back from the widgets after drainEvents(). The layout
 * tests repeat this at several widths and in both languages, since the English titles need more
 * room. Some tests also save a picture of the page.
 */
#include "pages/trade/pc/trade_stock/trade_history/trade_history_fixture.h"

#include "gallery/layout_check.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/style/eliding.h"

#include <QCalendarWidget>
#include <QDir>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Builds the deal of row i with its own number and quantity. The yk value runs 0, 1, -1 for i = 1,
// 2, 3, so three rows following each other cover zero and both signs.
QJsonObject pageDealJson(int i) {
  return QJsonObject{{"dealNo", 800000 + i},
                     {"contractNo", "00700"},
                     {"tradeFlag", 1},
                     {"tradeFlagStr", "买入"},
                     {"tradeNums", 100 * i},
                     {"sxf", 5},
                     {"tradePrice", 320.4},
                     {"yk", i % 3 - 1},
                     {"tradeTime", "2026-03-05 10:00:00"},
                     {"contractName", "海港科技"},
                     {"currency", "HKD"},
                     {"marketCode", "103"},
                     {"marketType", 1},
                     {"stockId", 7},
                     {"innerCode", "00700_XHKG"}};
}

// Counts which rows a view asks for.
class RowCountingProxy final : public QIdentityProxyModel {
 public:
  // Only the display role counts, as a view may ask for other roles of rows for reasons of its
  // own.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) rowsAsked.insert(index.row());
    return QIdentityProxyModel::data(index, role);
  }
  // Mutable because data() is const. Being a set, it counts a row once however many of its columns
  // are asked for.
  mutable QSet<int> rowsAsked;
};

}  // namespace

class TradeHistoryPageTest : public TradeHistoryFixture {
 protected:
  void SetUp() override {
    TradeHistoryFixture::SetUp();
    // The lists' controllers with recording services, found by the pages' first builds.
    ControllerRegistry::put(new OrderDealHistoryLogic(recordingServices()));
    ControllerRegistry::put(new OrderHzRecordLogic(recordingServices()));
    ControllerRegistry::put(new OrderRecordHistoryLogic(recordingServices()));
    logic = ControllerRegistry::put(new TradeHistoryLogic(recordingServices()));
    page = std::make_unique<TradeHistoryPage>(logic);
    page->resize(1200, 420);
    page->show();
    drainEvents();
  }
  void TearDown() override {
    // The page goes before the base fixture is taken down, so that it does not outlive what it was
    // built on.
    page.reset();
    TradeHistoryFixture::TearDown();
  }

  // Saves the widget as history-<name>.png in the temporary directory, over a picture of the same
  // name from an earlier run. The pictures are for looking at; no check reads them.
  static void render(QWidget* widget, const QString& name) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    widget->render(&image);
    image.save(QDir::temp().filePath(QStringLiteral("history-") + name + QStringLiteral(".png")));
  }
  // Answers the oldest waiting query of this kind. The query is taken out of the list before its
  // answer runs, so a second call reaches the next one, and a query sent by the answer itself does
  // not disturb the loop, which returns at once. With none waiting the test fails here.
  void answerFirst(const QString& kind, const QJsonArray& rows) {
    for (qsizetype i = 0; i < queries.size(); ++i) {
      if (queries[i].kind != kind) continue;
      queries.takeAt(i).answer(replyOf(rows));
      return;
    }
    ADD_FAILURE() << "no query of " << kind.toStdString();
  }

  TradeHistoryLogic* logic = nullptr;
  std::unique_ptr<TradeHistoryPage> page;
};

TEST_F(TradeHistoryPageTest, ShowsTodayTheDealNoticeAndTheDealsPage) {
  EXPECT_EQ(page->dateBox()->text(), "2026-03-05~2026-03-05");
  EXPECT_EQ(page->noticeLabel()->text(), Texts::tr(QStringLiteral("以下数据仅供参考，具体以结算单为准")));
  EXPECT_EQ(page->notice()->height(), 26);
  EXPECT_EQ(page->radio(0)->width(), 110);
  EXPECT_TRUE(page->radio(0)->isChosen());
  EXPECT_EQ(page->searchField()->placeholderText(), "请输入名称/代码");
  EXPECT_EQ(page->queryButton()->size(), QSize(50, 26));
  ASSERT_NE(page->listPage(0), nullptr);
  EXPECT_EQ(page->listPage(1), nullptr) << "a list is built when first shown";
  answerFirst("deals", QJsonArray{pageDealJson(1), pageDealJson(2), pageDealJson(3)});
  drainEvents();
  EXPECT_EQ(page->listPage(0)->table()->model()->rowCount(), 3);
  EXPECT_EQ(page->listPage(0)->table()->horizontalHeader()->height(), 32);
  render(page.get(), QStringLiteral("deals"));
}

TEST_F(TradeHistoryPageTest, RadiosSwitchTheListAndNotice) {
  QTest::mouseClick(page->radio(2), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(page->pages()->currentIndex(), 2);
  // List 2 has a notice height of 0, which the page shows by hiding the notice. Going on from here
  // to list 1 checks that it comes back.
  EXPECT_FALSE(page->notice()->isVisible());
  ASSERT_NE(page->listPage(2), nullptr);
  QTest::mouseClick(page->radio(1), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(page->notice()->isVisible());
  EXPECT_EQ(page->notice()->height(), 28);
  EXPECT_EQ(page->noticeLabel()->text(),
            Texts::tr(QStringLiteral("以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准")));
  EXPECT_TRUE(page->radio(1)->isChosen());
}

TEST_F(TradeHistoryPageTest, QueryTakesTheTypedTextAndTheFocus) {
  QTest::mouseClick(page->radio(2), Qt::LeftButton);
  drainEvents();
  // Drops the lists' first loads, so that the one query counted below is the button's.
  queries.clear();
  page->searchField()->setFocus();
  QTest::keyClicks(page->searchField(), QStringLiteral(" 00700 "));
  EXPECT_EQ(page->focusWidget(), page->searchField());
  // Set on the controller and not through the picker: the date box has to follow a change it did
  // not start.
  ASSERT_TRUE(logic->updateTime(QDate(2026, 3, 1), QDate(2026, 3, 10)));
  EXPECT_EQ(page->dateBox()->text(), "2026-03-01~2026-03-10");
  QTest::mouseClick(page->queryButton(), Qt::LeftButton);
  drainEvents();
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries[0].kind, "records");
  EXPECT_TRUE(queries[0].body.contains(R"("codeOrname":" 00700 ")"));
  // The query takes the focus away from the search field and gives it to the page.
  EXPECT_EQ(page->focusWidget(), page.get());
}

TEST_F(TradeHistoryPageTest, ThePickerOpensInTheUsersLanguageOnTheRangeAndALongRangeIsRefused) {
  Texts::setLocale(QStringLiteral("en_US"));
  // Tall enough for the picker (a shorter window scrolls it).
  page->resize(1200, 560);
  drainEvents();
  QTest::mouseClick(page->dateBox(), Qt::LeftButton);
  drainEvents();
  DateRangeDialog* picker = nullptr;
  // Other dialogs may be open too, so the picker is found by its type; the pointer stays null if
  // there is none.
  for (Dialog* d : Dialog::openDialogs())
    if (auto* found = dynamic_cast<DateRangeDialog*>(d)) picker = found;
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->start(), QDate(2026, 3, 5));
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2025, 3, 1));
  EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2026, 3, 5));
  EXPECT_EQ(picker->calendar()->locale().language(), QLocale::English);
  EXPECT_EQ(picker->panel()->size(), QSize(350, 500));
  render(picker, QStringLiteral("picker"));
  // February 1 to March 5 is 32 days. Both ends lie within the selectable dates, so only the
  // length of the range can have it refused.
  picker->pick(QDate(2026, 2, 1));
  picker->pick(QDate(2026, 3, 5));
  picker->confirm();
  drainEvents();
  EXPECT_EQ(toast.texts, QStringList{Texts::tr(QStringLiteral("时间跨度不能超过30天"))});  // in the user's language
  EXPECT_EQ(page->dateBox()->text(), "2026-03-05~2026-03-05");
  // Three loads although only the deals page was shown: a list's controller loads by itself,
  // before its page is built.
  EXPECT_EQ(queries.size(), 3) << "the lists' first loads only; a range reloads nothing";
}

TEST_F(TradeHistoryPageTest, RecordsScrollSidewaysWithTheirTitles) {
  QTest::mouseClick(page->radio(2), Qt::LeftButton);
  drainEvents();
  ListTableView* table = page->listPage(2)->table();
  // Without something to scroll, the offset check below would pass at 0 and prove nothing.
  EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
  table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
  drainEvents();
  // The header has to move by the same amount as the rows, or the titles would stand over the
  // wrong columns.
  EXPECT_EQ(table->horizontalHeader()->offset(), table->horizontalScrollBar()->maximum());
  render(page.get(), QStringLiteral("records-scrolled"));
}

TEST_F(TradeHistoryPageTest, APaintAsksForTheVisibleRowsOnly) {
  QJsonArray rows;
  // Far more rows than fit, so a paint that walks the whole model goes well past the limit below.
  for (int i = 1; i <= 2000; ++i) rows << pageDealJson(i);
  answerFirst("deals", rows);
  drainEvents();
  ListTableView* table = page->listPage(0)->table();
  RowCountingProxy proxy;
  proxy.setSourceModel(table->model());
  // The proxy passes everything through unchanged and sits between table and model only to note
  // the rows asked for.
  table->setModel(&proxy);
  // repaint() paints before it returns, so the set is filled when it is checked.
  table->viewport()->repaint();
  // A paint that asked for nothing would meet the upper limit as well.
  ASSERT_FALSE(proxy.rowsAsked.isEmpty());
  // Rows are taken as 32 px high, with two more for those cut at the top and bottom edge: a
  // viewport of 320 px allows 12.
  const int visible = table->viewport()->height() / 32 + 2;
  EXPECT_LE(proxy.rowsAsked.size(), visible);
  // The proxy is a local and goes at the end of the test, so the table gets its own model back
  // first.
  table->setModel(page->listPage(0)->model());
}

TEST_F(TradeHistoryPageTest, ALanguageSwitchRetitlesTheFrame) {
  Texts::setLocale(QStringLiteral("en_US"));
  // Setting the locale changes what Texts::tr returns; the announcement is what makes widgets
  // already built take their texts again.
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_NE(page->queryButton()->text(), "查询");
  EXPECT_EQ(page->noticeLabel()->text(), Texts::tr(QStringLiteral("以下数据仅供参考，具体以结算单为准")));
  // The check above compares two results of the same lookup and would pass on an untranslated
  // text, so this one makes sure the Chinese is gone.
  EXPECT_FALSE(page->noticeLabel()->text().contains(QStringLiteral("结算单")));
  render(page.get(), QStringLiteral("deals-en"));
}

// Hidden behind another list, as in the trade page's stack of lists, the
// page's English minimum (its filter row's longer titles) reaches the stack
// after a live switch, as a page built in English widens it: Qt passes a size
// change up only from shown widgets, and the stack kept the Chinese width.
TEST_F(TradeHistoryPageTest, HiddenInAStackItsMinimumFollowsALiveSwitch) {
  // Builds a window whose stack shows an empty widget and keeps a history page behind it. The
  // first widget added to a QStackedWidget becomes the current one, so the page is never in front.
  const auto stackWith = [this](QWidget* window) {
    auto* stack = new QStackedWidget(window);
    (new QVBoxLayout(window))->addWidget(stack);
    stack->addWidget(new QWidget(stack));  // the list shown
    stack->addWidget(new TradeHistoryPage(logic, stack));
    window->show();
    drainEvents();
    return stack;
  };
  QWidget switchedWindow;
  QStackedWidget* switched = stackWith(&switchedWindow);
  // Measured before the switch, as the width the stack must not keep.
  const int chinese = switched->minimumSizeHint().width();
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  // Built after the switch and so English from the start, this stack gives the width the switched
  // one must reach.
  QWidget freshWindow;
  const QStackedWidget* fresh = stackWith(&freshWindow);
  // Makes sure English really is wider; otherwise the equality below would hold even if nothing
  // had been updated.
  EXPECT_GT(fresh->minimumSizeHint().width(), chinese);
  EXPECT_EQ(switched->minimumSizeHint().width(), fresh->minimumSizeHint().width());
}

TEST_F(TradeHistoryPageTest, EveryTitleAndTheNoticeShowWholeOnANarrowPage) {
  // At 1000 px the deals' "方向" share was 32 px: "Direction" was cut and the
  // Chinese "买入" became "…"; the summary's English notice ran off the page.
  answerFirst("deals", QJsonArray{pageDealJson(1)});
  page->resize(1000, 420);
  for (const char* locale : {"zh_CN", "en_US"}) {
    Texts::setLocale(QString::fromLatin1(locale));
    DisplayChanges::announceLanguage();
    // The Chinese round ends with list 2 in front, so in the English round the other two lists get
    // the new language while hidden.
    for (int list = 0; list < 3; ++list) {
      QTest::mouseClick(page->radio(list), Qt::LeftButton);
      drainEvents();
      ListTableView* table = page->listPage(list)->table();
      QFont font = table->horizontalHeader()->font();
      font.setPixelSize(13);  // as the titles are painted, 8 px in from each side
      const QFontMetrics metrics(font);
      const QAbstractItemModel* model = table->model();
      for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (title.isEmpty()) continue;
        // The 16 is the two margins of 8 px: a title 60 px wide needs a section of at least 76.
        EXPECT_GE(table->horizontalHeader()->sectionSize(column), metrics.horizontalAdvance(title) + 16)
            << locale << " list " << list << " " << title.toStdString();
      }
      const QString notice = Texts::tr(logic->noticeKey());
      if (list == 2) continue;  // no notice
      // The notice may be shortened as long as the tooltip has all of it; the next check is that
      // whatever is shown fits the label.
      EXPECT_TRUE(page->noticeLabel()->text() == notice || page->noticeLabel()->toolTip() == notice)
          << locale << " list " << list;
      EXPECT_LE(page->noticeLabel()->fontMetrics().horizontalAdvance(page->noticeLabel()->text()),
                page->noticeLabel()->contentsRect().width());
    }
    render(page.get(), QStringLiteral("narrow-") + QString::fromLatin1(locale));
  }
}

// The deals' values read however narrow the lists area (at 675 px, a 1024-px
// window's, shares showed "600…", "海…", "H…", "5.…", "2026-…"): the table
// scrolls sideways instead. Read as the gallery's layout check reads it.
TEST_F(TradeHistoryPageTest, ValuesReadInANarrowListsArea) {
  QJsonObject deal = pageDealJson(1);
  // Six digits instead of the five of the usual row, for a longer value in a narrow column.
  deal["contractNo"] = "600519";
  answerFirst("deals", QJsonArray{deal});
  for (const int width : {675, 900, 1200}) {
    for (const char* locale : {"zh_CN", "en_US"}) {
      SCOPED_TRACE(testing::Message() << width << " " << locale);
      Texts::setLocale(QString::fromLatin1(locale));
      DisplayChanges::announceLanguage();
      page->resize(width, 420);
      drainEvents();
      QStringList found;
      for (const LayoutCheck::Finding& f : LayoutCheck(false, {}).inspect(page.get()))
        found << LayoutCheck::describe("deals", f);
      // Compared as one joined text, so that a failure prints each finding and not just their
      // number.
      EXPECT_EQ(found.join(u'\n').toStdString(), "");
    }
  }
}

// The filter row fits the lists area of a 1366-px window in English (1,017 px
// beside the left column and the page's scroll bar; it needed 1,104 and
// widened the trade page): the search field gives way first, its hint still
// whole (a hint cut loses what the field takes), and given room both boxes
// are 180 wide again.
TEST_F(TradeHistoryPageTest, InEnglishTheFilterRowFitsTheListsAreaOfALaptopWindow) {
  constexpr int kListsAreaAt1366 = 1017;
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  // Checked before the resize: a page with a larger minimum might not go down to this width, and
  // the checks below would then measure another one.
  EXPECT_LE(page->minimumSizeHint().width(), kListsAreaAt1366);
  page->resize(kListsAreaAt1366, 420);
  drainEvents();
  const QString hint = page->searchField()->placeholderText();
  EXPECT_LT(page->searchField()->width(), TradeHistoryPage::kFieldWidth) << "the field gave way";
  // Compares the hint with the part of the field that text can use, which is narrower than the
  // field itself.
  EXPECT_LE(page->searchField()->fontMetrics().horizontalAdvance(hint),
            Eliding::lineEditTextBox(page->searchField()).width())
      << hint.toStdString();
  // Widened again on the same page, to see that the field takes its full width back after giving
  // way.
  page->resize(1300, 420);
  drainEvents();
  EXPECT_EQ(page->searchField()->width(), TradeHistoryPage::kFieldWidth);
  EXPECT_EQ(page->dateBox()->width(), TradeHistoryPage::kFieldWidth);
}

// In the lists area of a 1024-px window (675 px in English, whose rail is
// wider) the fields and buttons go under the radios, every one of them
// within the page; the page asks for no more than that width.
TEST_F(TradeHistoryPageTest, InANarrowListsAreaTheFieldsGoUnderTheRadios) {
  constexpr int kListsAreaAt1024 = 675;
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  page->resize(kListsAreaAt1024, 420);
  drainEvents();
  EXPECT_LE(page->minimumSizeHint().width(), kListsAreaAt1024);
  // Gives a widget's rectangle in the page's coordinates, since positions relative to different
  // parents cannot be compared.
  const auto at = [this](const QWidget* w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
  // On a shared row the field would start above the radio's bottom edge, so this holds only when
  // it has moved to a row below.
  EXPECT_GE(at(page->searchField()).top(), at(page->radio(0)).bottom());
  // The casts give the four widgets one common type, which the braced list needs.
  for (const QWidget* w : {static_cast<QWidget*>(page->radio(2)), static_cast<QWidget*>(page->searchField()),
                           static_cast<QWidget*>(page->dateBox()), static_cast<QWidget*>(page->exportButton())})
    EXPECT_TRUE(page->rect().contains(at(w))) << w->metaObject()->className();
  render(page.get(), QStringLiteral("filter-narrow-en"));
}
