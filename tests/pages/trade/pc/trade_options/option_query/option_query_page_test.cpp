#include "pages/trade/pc/trade_options/option_query/option_query_page.h"
#include "gallery/painted_text_recorder.h"
#include "pages/trade/pc/trade_options/build_store/build_store_page.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/option_query/option_query_columns.h"
#include "pages/trade/pc/trade_options/option_query/option_query_delegate.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_model.h"
#include "pages/trade/pc/trade_options/sideways_list_check.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTreeView>

class OptionQueryPageTest : public OptionFixture {
 protected:
  void SetUp() override {
    OptionFixture::SetUp();
    window = makeTestWindow(1200, 600);
    logic = ControllerRegistry::put(new OptionQueryLogic(recordingServices()));
    page = new OptionQueryPage(window.get());
    page->resize(1200, 600);
    page->show();
    drainEvents();
    QJsonObject pending = inquiryJson(3102, 1);
    pending.insert("remark", "<b>不是标记</b> 这是一条很长很长很长很长很长很长的备注");
    take("search")[0].answer(ok(QJsonArray{inquiryJson(3101), pending, inquiryJson(3103, 4)}));
    drainEvents();
  }
  void TearDown() override {
    PopToastManager::instance().dismiss();
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionFixture::TearDown();
  }
  // The point of column `column` of the row at `index` (a quote item's columns when it is one).
  QPoint cellPoint(const QModelIndex& index, int column, bool right = false) {
    const QRect row = page->tree()->visualRect(index);
    const bool item = page->model()->kindOf(index) != OptionQueryModel::kInquiry;
    const QList<QRect> cells = item ? OptionQueryColumns::itemCells(row) : OptionQueryColumns::inquiryCells(row);
    const QRect cell = column == OptionQueryColumns::kInquiryActions && !item
                           ? (right ? OptionQueryColumns::refreshRect(cells[column])
                                    : OptionQueryColumns::reEnquiryRect(cells[column]))
                           : cells[column];
    return cell.center();
  }
  void click(const QPoint& at) {
    QTest::mouseClick(page->tree()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
  }
  void save(const QString& name) { page->grab().save(QDir::temp().filePath("option-inquiries-" + name + ".png")); }

  std::unique_ptr<QWidget> window;
  OptionQueryLogic* logic = nullptr;
  OptionQueryPage* page = nullptr;
};

TEST_F(OptionQueryPageTest, ExpandingShowsTheItemHeaderAndTheQuotesUnderTheRow) {
  const QModelIndex first = page->model()->index(0, 0);
  click(cellPoint(first, OptionQueryColumns::kInquiryArrow));
  EXPECT_TRUE(page->tree()->isExpanded(first));
  EXPECT_EQ(page->model()->rowCount(first), 1);  // the header shows before the items came
  take("items")[0].answer(ok(QJsonArray{inquiryJson(31011, 2, "4.50%"), inquiryJson(31012, 2)}));
  drainEvents();
  ASSERT_EQ(page->model()->rowCount(first), 3);
  const QModelIndex orderable = page->model()->index(1, 0, first);
  const QModelIndex declined = page->model()->index(2, 0, first);
  EXPECT_EQ(OptionQueryColumns::itemTexts(*page->model()->itemAt(orderable))[6], "否");
  EXPECT_EQ(OptionQueryColumns::itemTexts(*page->model()->itemAt(declined))[6], "");
  EXPECT_EQ(OptionQueryColumns::itemTexts(*page->model()->itemAt(orderable))[2], "100万HKD");
  save("expanded");

  // "下单" only on the orderable quote: it opens the order dialog.
  click(cellPoint(declined, OptionQueryColumns::kItemAction));
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  click(cellPoint(orderable, OptionQueryColumns::kItemAction));
  ASSERT_EQ(Dialog::openDialogs().size(), 1);
  EXPECT_TRUE(dynamic_cast<BuildStorePage*>(Dialog::openDialogs().first()));

  // Folding hides them and keeps them.
  click(cellPoint(first, OptionQueryColumns::kInquiryArrow));
  EXPECT_FALSE(page->tree()->isExpanded(first));
  EXPECT_EQ(page->model()->rowCount(first), 3);
}

TEST_F(OptionQueryPageTest, RefreshShowsOnlyForWaitingAndQuotedRows) {
  const struct {
    int row;
    bool refreshes;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    click(cellPoint(page->model()->index(c.row, 0), OptionQueryColumns::kInquiryActions, true));
    EXPECT_EQ(take("search").size(), c.refreshes ? 1 : 0);
    take("items");
  }
  click(cellPoint(page->model()->index(2, 0), OptionQueryColumns::kInquiryActions));
  EXPECT_EQ(reEnquired, QList<qint64>{3103});
}

TEST_F(OptionQueryPageTest, ChoosersSetTheFiltersWithoutQueryingAndTheBarButtonsAct) {
  tap(page->timeChooser()->box());
  auto* pop = window->findChild<AlgoSelectPop*>();
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->rowCount(), 4);
  tap(pop->row(2));
  EXPECT_EQ(page->timeChooser()->options().value, "近一周");
  EXPECT_TRUE(take("search").isEmpty());
  tap(page->button(0));
  const QList<Call> sent = take("search");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].body.contains(R"("startTime":"2026-02-26")"));
  tap(page->button(1));
  EXPECT_EQ(page->timeChooser()->options().value, "当日");
  EXPECT_EQ(take("search").size(), 1);
}

TEST_F(OptionQueryPageTest, ALateQueryReplacesTheRowsAndEnglishTitlesFit) {
  logic->getData();
  take("search")[0].answer(ok(QJsonArray{inquiryJson(3201)}));
  drainEvents();
  EXPECT_EQ(page->model()->rowCount(), 1);
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  for (int i = 0; i < 4; ++i) {
    const QFontMetrics metrics(page->button(i)->font());
    EXPECT_LE(metrics.horizontalAdvance(page->button(i)->text()), page->button(i)->width()) << i;
  }
  save("en");
}

// Every status an enquiry shows fits its column in the list's font, in both
// languages (the status comes as the server's Chinese text or a looked-up one).
TEST_F(OptionQueryPageTest, TheStatusColumnHoldsEveryStatusWhole) {
  const QRect row(0, 0, 1200, OptionQueryColumns::kRowHeight);
  const int status = OptionQueryColumns::kInquiryActions - 1;
  QFont font = page->font();
  font.setPixelSize(OptionQueryDelegate::kFontSize);
  const QFontMetrics metrics(font);
  for (const char* locale : {"zh_CN", "en_US"}) {
    Texts::setLocale(QString::fromLatin1(locale));
    const QRect cell = OptionQueryColumns::inquiryCells(row)[status];
    for (const char* key : {"待回复", "已回复", "已下单", "已过期"}) {
      const QString text = Texts::tr(QString::fromUtf8(key));
      EXPECT_LE(metrics.horizontalAdvance(text) + 2 * OptionQueryDelegate::kCellPadding, cell.width())
          << locale << " " << text.toStdString();
    }
  }
}

// The bar keeps its widgets over a language change; what was typed stays.
TEST_F(OptionQueryPageTest, TheBarFollowsALanguageChangeInPlace) {
  QTest::keyClicks(page->searchField()->field(), "00700");
  const auto bar = [this] {
    return QList<QWidget*>{page->searchField(), page->statusChooser(), page->timeChooser(), page->button(0),
                           page->button(3)};
  };
  const QList<QWidget*> before = bar();
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(bar(), before);
  EXPECT_EQ(page->searchField()->field()->text(), "00700");
  EXPECT_EQ(page->searchField()->titleLabel()->text(), Texts::tr(QStringLiteral("名称/代码")));
  EXPECT_EQ(page->button(3)->text(), Texts::tr(QStringLiteral("询价EXCEL导入")));
}

// Every column of the enquiries and of their quotes shows its title and its
// values whole, and each link on one line, in both languages, in the lists
// area of the smallest window the pages are laid out for (680 px), of the
// laptop's (1020) and of a full-screen window: the list scrolls sideways
// where its columns need more, its titles with it, and "刷新" at its end comes
// into view and works. An underlying or a time cut to "…" or "0…", or
// "重新询价" broken over two lines, fails.
TEST_F(OptionQueryPageTest, EveryColumnReadsWholeAndANarrowListScrollsSideways) {
  const QModelIndex first = page->model()->index(0, 0);
  click(cellPoint(first, OptionQueryColumns::kInquiryArrow));
  take("items")[0].answer(ok(QJsonArray{inquiryJson(31011, 2, "4.50%"), inquiryJson(31012, 2)}));
  drainEvents();
  const QStringList data{QStringLiteral("海港科技"), QStringLiteral("季度对冲"),
                         logic->state()->inquiryList[1]->remark};
  SidewaysListCheck::run(window.get(), page, 600, page->tree(), data, [&] {
    QStringList painted;
    for (const PaintedText& text : PaintedTextRecorder::of(page->tree()->viewport())) painted << text.text;
    EXPECT_TRUE(painted.contains(Texts::tr(QStringLiteral("重新询价")))) << painted.join(u'|').toStdString();
    EXPECT_TRUE(painted.contains(Texts::tr(QStringLiteral("刷新")))) << painted.join(u'|').toStdString();
    const QPoint refresh = cellPoint(first, OptionQueryColumns::kInquiryActions, true);
    EXPECT_TRUE(page->tree()->viewport()->rect().contains(refresh)) << "the links in view";
    click(refresh);
    EXPECT_EQ(take("search").size(), 1);
    take("items");
  });
  save("narrow");
}
