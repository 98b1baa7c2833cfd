/*
 * Builds the real record page and checks what a user would see: cell texts and colours, column
 * widths, the action bar after clicks on rows, the refresh icon and the header's tooltips. A click
 * goes through the table to the logic, the logic asks the test server, and the widgets change when
 * the reply arrives, so the tests wait on a widget or on the state before they assert. The page
 * has to be built before a row can be clicked. The last test uses the table model alone, without a
 * page.
 */
#include "finance_test_support.h"

#include "pages/mine/pc/finance/finance_action_button.h"
#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_record_columns.h"
#include "pages/mine/pc/finance/finance_record_header.h"
#include "pages/mine/pc/finance/finance_record_page.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

// Holds the page under test, which stays null until build() has run; clickRow() relies on it.
class FinanceRecordPageTest : public FinanceFixture {
 protected:
  FinanceRecordPage* build() {
    page = new FinanceRecordPage(window.get(), new FinanceRecordLogic(new FinanceRecordState(), recordingOpeners()));
    // Points the fixture's records at the page's own logic, so that checks of the state and of the
    // widgets concern the same list.
    records = page->logic();
    page->resize(1400, 258);
    window->show();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. Waiting for the 6 rows here spares the tests a wait of their own.
    EXPECT_TRUE(waitUntil([&] { return page->model()->rowCount() == 6; }));
    return page;
  }

  // Sends a real mouse click to the row. The cell's rectangle is in viewport coordinates, so the
  // event has to go to the viewport and not to the table. A failed ASSERT leaves just this helper;
  // the calling test runs on.
  void clickRow(qint64 id) {
    QTableView* table = page->table();
    const QRect cell = table->visualRect(page->model()->index(rowOf(id), 4));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  }

  FinanceRecordPage* page = nullptr;
};

namespace {

TEST_F(FinanceRecordPageTest, ListsTheContractsWithTheirColumnsAndColours) {
  build();
  EXPECT_EQ(page->height(), 258);
  EXPECT_EQ(page->header()->titles().first(), "融资比例");
  EXPECT_EQ(page->header()->titles().size(), 11);
  const FinanceRecordTableModel* model = page->model();
  EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), "1:2");
  EXPECT_EQ(model->data(model->index(0, 7), Qt::DisplayRole).toString(), "2026-12-31");
  EXPECT_EQ(model->data(model->index(0, 9), Qt::DisplayRole).toString(), "生效中");
  const FinanceColors& c = FinanceColors::current();
  struct Case {
    const char* status;
    QColor color;
  };
  // The stopped status has no colour of its own, which shows as an invalid QColor. The effect
  // status with a remark in brackets keeps the colour of plain effect.
  const Case cases[] = {
      {"生效中", c.statusEffect},     {"审核拒绝", c.statusRefused}, {"终止待审核", c.statusPending},
      {"终止待签署", c.statusToSign}, {"已终止", QColor()},          {"生效中(待签署)", c.statusEffect}};
  for (const Case& k : cases) EXPECT_EQ(FinanceRecordTableModel::statusColor(QString::fromUtf8(k.status)), k.color);
  // The table above compares against the same palette and would pass with any colours in it, so
  // two of them are pinned by value.
  EXPECT_EQ(c.statusEffect, QColor(0xFF2992E4));
  EXPECT_EQ(c.statusToSign, QColor(0xFFF77D3E));
  // Empty dates and renewal texts show "--".
  FinanceRecordModel bare = records->state()->modelList.first();
  bare.takeEffectDate.clear();
  bare.expireDate.clear();
  bare.renewalTypeStr.clear();
  for (int column : {6, 7, 8}) EXPECT_EQ(FinanceRecordTableModel::cellText(bare, column), "--");
  // The weights fill the row: 24 parts after the indent.
  const QList<int> widths = FinanceRecordColumns::widths(1010);
  int sum = 0;
  for (int w : widths) sum += w;
  EXPECT_EQ(sum, 1010);
  EXPECT_EQ(widths[1], 125);
  EXPECT_EQ(widths[0], 10 + 83);
  render(page, "finance-records");
}

TEST_F(FinanceRecordPageTest, TheBarShowsTheNoteUntilARowIsSelected) {
  build();
  EXPECT_TRUE(page->note()->isVisible());
  EXPECT_EQ(page->note()->text(), "*提前终止完成后，需经过资金清算，次日才可发起提现");
  EXPECT_TRUE(page->refreshButton()->isVisible());
  EXPECT_FALSE(page->firstButton()->isVisible());

  clickRow(7046);
  // The button is enabled when the trade date arrives, not by the click, hence the wait.
  ASSERT_TRUE(waitUntil([&] { return page->firstButton()->isEnabled(); }));
  EXPECT_FALSE(page->note()->isVisible());
  EXPECT_EQ(page->firstButton()->text(), "融资提前终止");
  EXPECT_TRUE(page->ratioButton()->isEnabled());
  EXPECT_TRUE(page->expireButton()->isEnabled());
  EXPECT_EQ(page->firstButton()->labelColor(), QColor(0xFF2992E4));
  EXPECT_GE(page->firstButton()->width(), 65);
  EXPECT_EQ(page->firstButton()->height(), 34);
  // Items 10 apart, 10 after the last.
  EXPECT_EQ(page->ratioButton()->x() - (page->firstButton()->x() + page->firstButton()->width()), 10);
  // With the page 1400 wide, the last button ends at 1390.
  EXPECT_EQ(page->expireButton()->x() + page->expireButton()->width(), page->width() - 10);
  render(page, "finance-records-effect");

  clickRow(7047);  // later today: the rule's buttons off
  // The click emptied the date of the row before, so a filled one belongs to 7047. Without this
  // wait the buttons would be off merely because no date had come yet, and the checks below would
  // prove nothing.
  ASSERT_TRUE(waitUntil([&] { return !records->state()->lastTradeDate.isEmpty(); }));
  drainEvents();
  EXPECT_FALSE(page->firstButton()->isEnabled());
  EXPECT_FALSE(page->expireButton()->isEnabled());
  EXPECT_EQ(page->firstButton()->labelColor(), QColor(0xFF284B66));
  EXPECT_EQ(page->firstButton()->borderColor(), QColor(0xFF284B66));
  render(page, "finance-records-disabled");

  clickRow(7049);
  // Both conditions are needed: the label follows from the status, while the enabled state could
  // still be that of another row.
  ASSERT_TRUE(waitUntil([&] { return page->firstButton()->text() == "签署协议" && page->firstButton()->isEnabled(); }));
  clickRow(7051);
  drainEvents();
  EXPECT_TRUE(page->letterButton()->isVisible());
  EXPECT_FALSE(page->firstButton()->isVisible());
  EXPECT_EQ(page->letterButton()->labelColor(), QColor(0xFF2992E4));
  // A press of the letter button asks for the letter of the selected contract.
  QTest::mouseClick(page->letterButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return opened.contains("letter"); }));
  // Moving from the stopped contract to 7050 has to take the letter button away again.
  clickRow(7000 + 50);
  drainEvents();
  EXPECT_FALSE(page->letterButton()->isVisible());
}

TEST_F(FinanceRecordPageTest, TheRefreshIconReloadsWithTheOverlayAndClearsTheSelection) {
  build();
  clickRow(7050);
  drainEvents();
  // Confirms that the row was selected, so that the same check after the reload proves a change.
  EXPECT_TRUE(
      page->model()->data(page->model()->index(rowOf(7050), 0), FinanceRecordTableModel::kSelectedRole).toBool());
  const int before = calls(kRecords);
  QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForCalls(kRecords, before + 1));
  ASSERT_TRUE(waitUntil([&] { return page->note()->isVisible(); }));
  EXPECT_FALSE(loading.calls.isEmpty());
  EXPECT_FALSE(
      page->model()->data(page->model()->index(rowOf(7050), 0), FinanceRecordTableModel::kSelectedRole).toBool());
}

// The server words terms, renewals and statuses in Chinese: English shows
// them in English, coloured by the status as sent; Chinese shows them as sent.
// The English titles are longer than their columns: a title cut with "…"
// shows whole on hover, one that fits shows no tooltip.
TEST_F(FinanceRecordPageTest, OnlyATitleCutToItsColumnShowsWholeOnHover) {
  // Set before build(), so that the header is made with the English titles.
  Texts::setLocale(QStringLiteral("en_US"));
  build();
  FinanceRecordHeader* header = page->header();
  const QList<int> widths = FinanceRecordColumns::widths(page->table()->viewport()->width());
  const QStringList titles = header->titles();
  // Columns clearly whole or clearly cut (the title box is a few pixels inside its column).
  int whole = -1;
  int cut = -1;
  // The margin of 20 leaves doubtful columns out. In a column of 100 a title of 70 counts as whole
  // and one of 110 as cut, while one of 95 is taken for neither.
  for (int column = 0; column < widths.size(); ++column) {
    const int needed = header->fontMetrics().horizontalAdvance(titles[column]);
    if (whole < 0 && needed < widths[column] - 20) whole = column;
    if (cut < 0 && needed > widths[column]) cut = column;
  }
  // Both indexes are used below to look up titles and widths, so a value of -1 must end the test
  // here.
  ASSERT_GE(whole, 0);
  ASSERT_GE(cut, 0) << "no title is cut at this width";
  // Adds up the widths before the column to find its left edge, aims at its middle and sends the
  // tooltip event directly, without waiting for a mouse to rest there.
  const auto tipAt = [&](int column) {
    int left = 0;
    for (int i = 0; i < column; ++i) left += widths[i];
    const QPoint at(left + widths[column] / 2, header->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, header->mapToGlobal(at));
    QApplication::sendEvent(header, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The title that fits first: a shown tooltip hides only after a delay.
  EXPECT_EQ(tipAt(whole), QString()) << titles[whole].toStdString();
  EXPECT_EQ(tipAt(cut), titles[cut]);
  // The tooltip belongs to the application, not to the page, and would otherwise still be showing
  // in a later test.
  QToolTip::hideText();
}

TEST_F(FinanceRecordPageTest, ServerWordsShowInTheChosenLanguage) {
  FinanceRecordModel r;
  r.effectMonth = QStringLiteral("12个月");
  r.renewalTypeStr = QStringLiteral("自动续期");
  r.status = QStringLiteral("终止待签署");
  FinanceRecordTableModel model;
  // The record is set once and read in both languages, so the words must be translated when a cell
  // is read, not when the records are stored.
  model.setRecords({r});
  const auto shown = [&](int column, int role = Qt::DisplayRole) { return model.data(model.index(0, column), role); };
  const struct {
    const char* locale;
    const char* term;
    const char* renewal;
    const char* status;
  } cases[] = {{"en_US", "12 months", "Automatic renewal", "End to sign"},
               {"zh_CN", "12个月", "自动续期", "终止待签署"}};
  for (const auto& c : cases) {
    Texts::setLocale(QString::fromLatin1(c.locale));
    EXPECT_EQ(shown(5).toString(), QString::fromUtf8(c.term)) << c.locale;
    EXPECT_EQ(shown(8).toString(), QString::fromUtf8(c.renewal)) << c.locale;
    EXPECT_EQ(shown(9).toString(), QString::fromUtf8(c.status)) << c.locale;
    // Expected in both rounds: the colour follows the status as the server sent it, even while the
    // cell reads "End to sign".
    EXPECT_EQ(shown(9, FinanceRecordTableModel::kStatusColorRole).value<QColor>(),
              FinanceColors::current().statusToSign);
    // The renewal column answers the colour role with an invalid value, which leaves its text
    // uncoloured.
    EXPECT_FALSE(shown(8, FinanceRecordTableModel::kStatusColorRole).isValid());
  }
}

}  // namespace
