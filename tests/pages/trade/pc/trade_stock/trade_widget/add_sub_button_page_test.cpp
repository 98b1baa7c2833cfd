/*
 * Types, pastes and clicks in the number field with its minus and plus buttons. Text runs both
 * ways through a shared controller: a user's edit is filtered, stored there and reported through
 * onChanged, while text set on the controller appears in the field without a report. The buttons
 * merely report a direction, and the form answers by setting new text.
 */
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"

#include "entry_widget_fixture.h"
#include "pages/main/focus_node.h"
#include "pages/main/text_controller.h"
#include "pages/trade/pc/trade_stock/trade_widget/step_icon_button.h"

#include <QClipboard>
#include <QLabel>
#include <QTest>

class AddSubButtonPageTest : public EntryWidgetTest {
 protected:
  AddSubButtonPage* build(int decimals, int width) {
    AddSubButtonPage::Params p;
    p.fieldWidth = width;
    p.label = QStringLiteral("价格");
    p.hint = QStringLiteral("买入价");
    // The window owns the controller and the focus node, so `text` and `focus` are valid only as
    // long as the window of the latest build.
    p.text = text = new TextController(window.get());
    p.focus = focus = new FocusNode(window.get());
    p.onChanged = [this](const QString& t) { changes << t; };
    p.onStep = [this](bool up) { steps << up; };
    p.decimals = decimals;
    auto* page = new AddSubButtonPage(std::move(p), window.get());
    showWindow();
    page->field()->setFocus();
    // Focus can arrive after a delay once the window is shown. EXPECT is used because ASSERT needs
    // a function that returns void.
    EXPECT_TRUE(waitUntil([page] { return page->field()->hasFocus(); }));
    return page;
  }

  TextController* text = nullptr;
  FocusNode* focus = nullptr;
  QStringList changes;
  QList<bool> steps;
};

// Each edit starts from `before` (set as the user's own text) and types or
// pastes `typed` at the end.
TEST_F(AddSubButtonPageTest, FiltersTurnEditsIntoWhatTheFieldKeeps) {
  struct Case {
    int decimals;
    const char* before;
    const char* typed;
    const char* after;
  };
  // Zero decimals stand for a whole-number field, where unwanted characters are taken out and the
  // rest is kept.
  const Case cases[] = {
      {3, "", ".", "0."},                                            // a lone point
      {3, "0", "1", "0"},                                            // a zero followed by a digit
      {3, "1.234", "5", "1.234"},                                    // a fourth decimal is refused
      {3, "1.2", ".", "1.2"},                                        // a second point is refused
      {3, "1", "a", "1"},                                            // letters are dropped
      {2, "9.1", "2", "9.12"},                                       // two decimals fit a 2-decimal field
      {2, "9.12", "3", "9.12"},                                      // a third does not
      {0, "", "1,2a3", "123"},                                       // separators and letters are dropped
      {0, "0", "0", "0"},                                            // "00" is refused
      {0, "", "0", "0"},                                             // a single zero is accepted
      {0, "", "1.5", "15"},                                          // no points in whole numbers
      {0, "", "1234567890123456789012345", "12345678901234567890"},  // cut to 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
    // Deletes the page, controller and focus node of the case before; build() then sets the
    // pointers anew.
    window = std::make_unique<QWidget>();
    AddSubButtonPage* page = build(c.decimals, EntryMetrics::kQuantityFieldWidth);
    // Typed key by key, so the starting text has to pass the same filters.
    QTest::keyClicks(page->field(), QString::fromUtf8(c.before));
    // Moves the cursor to the end without selecting, so the insert adds to the text instead of
    // replacing it.
    page->field()->end(false);
    page->field()->insert(QString::fromUtf8(c.typed));  // a paste in one edit
    EXPECT_EQ(page->field()->text(), QString::fromUtf8(c.after));
    // The controller must hold the filtered text, not what was typed.
    EXPECT_EQ(text->text(), QString::fromUtf8(c.after));
  }
}

TEST_F(AddSubButtonPageTest, EditsAndStepsGoToTheForm) {
  AddSubButtonPage* page = build(2, EntryMetrics::kPriceFieldWidth);
  QTest::keyClicks(page->field(), QStringLiteral("12.3x"));
  EXPECT_EQ(changes, QStringList({"1", "12", "12.", "12.3"})) << "a refused key changes nothing";
  QTest::mouseClick(page->minusButton(), Qt::LeftButton);
  QTest::mouseClick(page->plusButton(), Qt::LeftButton);
  // False stands for minus, true for plus.
  EXPECT_EQ(steps, QList<bool>({false, true}));

  text->setText(QStringLiteral("12.35"));  // the form's step result
  EXPECT_EQ(page->field()->text(), QStringLiteral("12.35"));
  EXPECT_EQ(changes.size(), 4) << "the form's own text is no edit";

  EXPECT_EQ(page->field()->width(), EntryMetrics::kPriceFieldWidth);
  EXPECT_EQ(page->height(), EntryMetrics::kRowHeight);
  EXPECT_EQ(page->labelBox()->width(), EntryMetrics::kLabelWidth);
  EXPECT_EQ(page->labelBox()->x(), EntryMetrics::kGap);
  EXPECT_EQ(page->minusButton()->x(), 0);
  // QRect::right() is left + width - 1, hence the one taken off: the button ends flush with the
  // field.
  EXPECT_EQ(page->plusButton()->geometry().right(), page->field()->width() - 1);
  EXPECT_TRUE(focus->hasFocus());
  EXPECT_TRUE(page->field()->styleSheet().contains(QStringLiteral("#c29b46"))) << "the focused outline";
  look(page, QStringLiteral("price-focused"));

  // The link works in both directions: the node takes the keyboard focus and the outline away from
  // the field, and can give the focus back.
  focus->unfocus();
  EXPECT_FALSE(page->field()->hasFocus());
  EXPECT_FALSE(page->field()->styleSheet().contains(QStringLiteral("#c29b46")));
  focus->requestFocus();
  EXPECT_TRUE(page->field()->hasFocus());
}
