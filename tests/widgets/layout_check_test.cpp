/*
 * Lays out small widget trees, runs LayoutCheck over them and compares the kinds of finding, and
 * in places their wording, with what each tree should give. Tables of cases drive much of it: a
 * build function fills a box, inspectBox() shows it, drains the event queue and inspects the
 * window, and kindsOf() and describeAll() turn the findings into something to compare and to
 * print. Helper widgets, a header and delegates paint text themselves, so that the check has to
 * read painting and not just properties. The closing tests exercise Eliding directly, whose marks
 * and tooltips help decide whether a cut passes.
 */
#include "gallery/layout_check.h"
#include "widgets/style/eliding.h"
#include "widgets/style/sideways_scroll.h"
#include "widgets/widget_test_window.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

// The gallery's layout check, on small views built to show one fault each.
namespace {

using Kind = LayoutCheck::Kind;

// 32 characters. The cases rely on it being too wide for boxes of 30 to 150 px and whole in boxes
// of 380 px, so a change of its length has to keep both true.
constexpr char kLong[] = "A title far too long for its box";

// Serves as the failure message of the assertions and as the text that the wording tests search.
// The fixed scene name makes the start of a line predictable: "cut-text scene: ...".
QStringList describeAll(const QList<LayoutCheck::Finding>& findings) {
  QStringList lines;
  for (const LayoutCheck::Finding& finding : findings) lines << LayoutCheck::describe(QStringLiteral("scene"), finding);
  return lines;
}

// Keeps the order and the duplicates of the findings, so a test can compare the whole list or
// count one kind. An exact comparison therefore also fails on a second finding of the same kind.
QList<Kind> kindsOf(const QList<LayoutCheck::Finding>& findings) {
  QList<Kind> kinds;
  for (const LayoutCheck::Finding& finding : findings) kinds << finding.kind;
  return kinds;
}

// A box in the window holding what `build` puts in it, laid out and shown.
QList<LayoutCheck::Finding> inspectBox(const std::function<void(QWidget*)>& build, bool english = false,
                                       const QStringList& data = {}) {
  // The window owns the box and all that is built in it, and lives until the function returns. The
  // findings go out by value, after which the widgets they describe no longer exist; tests read
  // only the values in them.
  auto window = makeTestWindow(400, 300);
  auto* box = new QWidget(window.get());
  box->setGeometry(0, 0, 400, 300);
  // Filled while still hidden, so the children get their geometry first and appear together with
  // the box.
  build(box);
  box->show();
  // Work posted by showing, such as layout requests and the placing of scroll bars, has to run
  // before the inspection, or the check would read sizes that are not final.
  drainEvents();
  // `english` turns on the search for Chinese characters, and `data` lists the texts in which they
  // are allowed. The root is the window and not the box, so paths start with two QWidget steps.
  return LayoutCheck(english, data).inspect(window.get());
}

template <class W>
W* placed(QWidget* box, W* widget, QRect geometry) {
  // Comes before show(), since changing a widget's parent hides it. In a box not yet shown, show()
  // takes effect together with the box. The parent also takes ownership, which lets callers pass a
  // plain `new`.
  widget->setParent(box);
  widget->setGeometry(geometry);
  widget->show();
  return widget;
}

// The one test that pins down a whole finding: kind, path, actual size, needed size and the
// printed line. The table tests below look mainly at the kinds.
TEST(LayoutCheckTest, ACutLabelIsNamedWithItsPathTextAndTheRoomItNeeds) {
  const auto findings = inspectBox([](QWidget* box) {
    auto* label = placed(box, new QLabel(QString::fromLatin1(kLong)), QRect(10, 10, 60, 24));
    label->setObjectName(QStringLiteral("title"));
  });
  ASSERT_EQ(findings.size(), 1) << describeAll(findings).join('\n').toStdString();
  EXPECT_EQ(findings[0].kind, Kind::CutText);
  // Window, box, label: a step is the class name, with the object name after '#' where one is set.
  EXPECT_EQ(findings[0].path, QStringLiteral("QWidget/QWidget/QLabel#title"));
  EXPECT_EQ(findings[0].size.width(), 60);
  // Only a lower bound, since the exact width depends on the font of the machine.
  EXPECT_GT(findings[0].needed.width(), 60);
  const QString line = describeAll(findings).at(0);
  EXPECT_TRUE(line.startsWith(QStringLiteral("cut-text scene: QWidget/QWidget/QLabel#title \"A title far too long")))
      << line.toStdString();
  EXPECT_TRUE(line.contains(QStringLiteral(" 60x24, needs "))) << line.toStdString();
}

// Two lines at a line height of 200%: ink from the top of the first line to
// the end of the second, in a label `lines` font heights high.
void richLines(QWidget* box, int lines) {
  auto* label = new QLabel(QStringLiteral("<p style=\"line-height:200%; margin:0\">One<br>Two</p>"));
  // At 200% the second line begins two font heights down, so its ink ends about three font heights
  // down. Three font heights hold both lines although the layout itself is taller, and two hold
  // just the first. The 2 px are slack for rounding.
  placed(box, label, QRect(0, 0, 120, lines * label->fontMetrics().height() + 2));
}

TEST(LayoutCheckTest, TextsAreReadAsTheirWidgetsLayThemOut) {
  // `cut` says whether a CutText finding is expected; findings of other kinds do not matter in
  // this table.
  struct Case {
    const char* name;
    std::function<void(QWidget*)> build;
    bool cut;
  };
  const Case cases[] = {
      {"label with room", [](QWidget* b) { placed(b, new QLabel(QString::fromLatin1(kLong)), QRect(0, 0, 380, 24)); },
       false},
      {"wrapped label with room for its lines",
       [](QWidget* b) {
         // The text needs several lines at 120 px, and a height of 120 px holds them. The next
         // case keeps the width and drops the height to 20 px, so there it is the height that
         // cuts.
         auto* label = placed(b, new QLabel(QString::fromLatin1(kLong)), QRect(0, 0, 120, 120));
         label->setWordWrap(true);
       },
       false},
      {"wrapped label one line high",
       [](QWidget* b) {
         auto* label = placed(b, new QLabel(QString::fromLatin1(kLong)), QRect(0, 0, 120, 20));
         label->setWordWrap(true);
       },
       true},
      {"label with a margin eating its room",
       [](QWidget* b) {
         auto* label = new QLabel(QStringLiteral("Twelve chars"));
         label->setMargin(40);
         // The margin of 40 px applies on both sides. The label is 4 px wider than its text, but
         // 80 px go to the margins, which leaves the text 76 px short. The height of 100 px keeps
         // 20 px, so the width is what cuts.
         placed(b, label, QRect(0, 0, label->fontMetrics().horizontalAdvance(label->text()) + 4, 100));
       },
       true},
      {"rich text whose tall line height leaves leading below its last line", [](QWidget* b) { richLines(b, 3); },
       false},
      {"rich text with room for its first line only", [](QWidget* b) { richLines(b, 2); }, true},
      {"narrow push button",
       [](QWidget* b) { placed(b, new QPushButton(QString::fromLatin1(kLong)), QRect(0, 0, 80, 30)); }, true},
      {"narrow check box",
       [](QWidget* b) { placed(b, new QCheckBox(QString::fromLatin1(kLong)), QRect(0, 0, 80, 30)); }, true},
      {"line edit placeholder",
       [](QWidget* b) {
         // An empty line edit shows its placeholder, so that is the text measured here, against
         // the room inside the field.
         auto* edit = placed(b, new QLineEdit, QRect(0, 0, 80, 30));
         edit->setPlaceholderText(QString::fromLatin1(kLong));
       },
       true},
      // A placeholder states what the field takes: cut, hovering does not bring its rule back.
      {"placeholder cut by Qt, marked with its whole text as tooltip",
       [](QWidget* b) {
         Eliding::setPlaceholder(placed(b, new QLineEdit, QRect(0, 0, 80, 30)), QString::fromLatin1(kLong));
       },
       true},
      {"placeholder with room",
       [](QWidget* b) {
         Eliding::setPlaceholder(placed(b, new QLineEdit, QRect(0, 0, 380, 30)), QString::fromLatin1(kLong));
       },
       false},
      {"marked line edit whose tooltip is not its placeholder",
       [](QWidget* b) {
         auto* edit = placed(b, new QLineEdit, QRect(0, 0, 80, 30));
         edit->setPlaceholderText(QString::fromLatin1(kLong));
         // The mark alone is not enough to excuse the cut: the tooltip set next does not hold the
         // text that was lost.
         Eliding::mark(edit);
         edit->setToolTip(QStringLiteral("Something else"));
       },
       true},
      {"typed text past a marked line edit (Qt scrolls it, no ellipsis)",
       [](QWidget* b) {
         auto* edit = placed(b, new QLineEdit, QRect(0, 0, 80, 30));
         Eliding::setPlaceholder(edit, QString::fromLatin1(kLong));
         // Typed text replaces the placeholder on screen. It runs past the edge without an
         // ellipsis, so neither the mark nor the earlier placeholder excuses it.
         edit->setText(QString::fromLatin1(kLong));
       },
       true},
      {"hidden label",
       [](QWidget* b) { placed(b, new QLabel(QString::fromLatin1(kLong)), QRect(0, 0, 30, 20))->hide(); }, false},
      {"label cut on purpose",
       [](QWidget* b) {
         auto* label = placed(b, new QLabel, QRect(0, 0, 80, 24));
         // Puts a shortened text with an ellipsis into the label and the whole text into its
         // tooltip, so the label's own text fits and the reader can still get at the rest.
         Eliding::setText(label, QString::fromLatin1(kLong));
       },
       false},
      {"label scrolled out of view",
       [](QWidget* b) {
         // The viewport shows the top 100 px of a content 1000 px high, and the label sits at y =
         // 900. It is far too narrow for its text, yet nothing of it is on screen, so it must not
         // be reported.
         auto* area = placed(b, new QScrollArea, QRect(0, 0, 200, 100));
         auto* content = new QWidget;
         content->resize(180, 1000);
         new QLabel(QString::fromLatin1(kLong), content);
         content->findChild<QLabel*>()->setGeometry(0, 900, 30, 20);
         area->setWidget(content);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox(c.build);
    // Asks just whether the kind occurs. A case may give several findings without failing, and the
    // whole list is printed when the answer is wrong.
    EXPECT_EQ(kindsOf(findings).contains(Kind::CutText), c.cut) << describeAll(findings).join('\n').toStdString();
  }
}

TEST(LayoutCheckTest, CellsAndHeaderSectionsFitTheirColumnUnlessTheColumnIsMarkedAsCut) {
  // Both rounds use the same table and widths; only the column mark and the cell tooltips differ.
  // That shows that the mark excuses column 0 and leaves column 1 as it was.
  for (const bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    const auto findings = inspectBox([marked](QWidget* box) {
      auto* model = new QStandardItemModel(2, 2, box);
      model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("An exceedingly long title")});
      for (int row = 0; row < 2; ++row) {
        auto* name = new QStandardItem(QString::fromLatin1(kLong));
        // A marked column needs this too: the tooltip is where the whole text of a cut cell can be
        // read.
        if (marked) name->setToolTip(name->text());
        model->setItem(row, 0, name);
        model->setItem(row, 1, new QStandardItem(QStringLiteral("1")));
      }
      auto* view = placed(box, new QTableView, QRect(0, 0, 300, 200));
      view->setModel(model);
      // 60 px is too narrow for the names in column 0 and for the title of column 1, while "Name"
      // and "1" are short.
      view->setColumnWidth(0, 60);
      view->setColumnWidth(1, 60);
      if (marked) Eliding::markColumn(view, 0);
    });
    int cells = 0;
    int sections = 0;
    for (const LayoutCheck::Finding& finding : findings) {
      // Cells and header sections are told apart by kind: a cut cell is CutCell, a cut title is
      // CutText with its section number in the text. Sections count from 0, so "(section 1)" is
      // the second column.
      if (finding.kind == Kind::CutCell) ++cells;
      if (finding.kind == Kind::CutText && finding.text.contains(QStringLiteral("(section 1)"))) ++sections;
    }
    // Two rows with a long name give two findings, and none once the column is marked. The title
    // of column 1 is reported in both rounds, since its column has no mark.
    EXPECT_EQ(cells, marked ? 0 : 2) << describeAll(findings).join('\n').toStdString();
    EXPECT_EQ(sections, 1) << describeAll(findings).join('\n').toStdString();
  }
}

TEST(LayoutCheckTest, ChildrenOutsideTheirParentAndTextsOverEachOtherAreFound) {
  const auto findings = inspectBox([](QWidget* box) {
    auto* card = placed(box, new QWidget, QRect(10, 10, 100, 40));
    placed(card, new QWidget, QRect(80, 0, 40, 40));  // 20 px past the card's right edge
    // The two labels cover x = 10 to 90 and x = 20 to 100 on the same line, so the second text
    // starts inside the first. The pair must count once, not once for each label.
    placed(box, new QLabel(QStringLiteral("Left")), QRect(10, 100, 80, 20));
    placed(box, new QLabel(QStringLiteral("Right")), QRect(20, 100, 80, 20));
  });
  EXPECT_EQ(kindsOf(findings).count(Kind::Outside), 1) << describeAll(findings).join('\n').toStdString();
  EXPECT_EQ(kindsOf(findings).count(Kind::Overlap), 1) << describeAll(findings).join('\n').toStdString();
}

// A text within a few pixels of a text or a framed field beside it on its
// line reads as one with it ("Annual interest rate" against its value); a
// label ending in a colon is set beside its value on purpose.
TEST(LayoutCheckTest, ATextTooCloseToTheTextOrFieldBesideItIsFound) {
  const auto findings = inspectBox([](QWidget* box) {
    const auto row = [box](const char* text, int y, int gap, QWidget* right) {
      // The 10 px are provisional. The label is put in the box before it is measured, so that the
      // font it takes there is the one measured, and is then given its text's width plus 1 px.
      auto* label = placed(box, new QLabel(QString::fromUtf8(text)), QRect(10, y, 10, 24));
      const int width = label->fontMetrics().horizontalAdvance(label->text()) + 1;
      label->setFixedWidth(width);
      // Starts `gap` px after the label's right edge, so the label's width, which depends on the
      // font, does not change the distance under test.
      placed(box, right, QRect(10 + width + gap, y, 150, 24));
    };
    // Four rows, 40 px apart so that they do not affect each other. Gaps of 1 px to a text and 2
    // px to a framed field are found; 12 px is enough, and the colon excuses the 1 px in the last
    // row.
    row("Annual interest rate", 10, 1, new QLabel(QStringLiteral("Subject to approval")));
    row("Financing ratio", 50, 2, new QLineEdit);
    row("Warning line", 90, 12, new QLabel(QStringLiteral("--")));
    row("Closing line:", 130, 1, new QLabel(QStringLiteral("--")));
  });
  const QStringList lines = describeAll(findings);
  // Asserted before the wording, so a wrong number of findings stops the test with the full list.
  // A field without a text of its own is named by its class, as in "beside QLineEdit".
  ASSERT_EQ(kindsOf(findings).count(Kind::Touching), 2) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("\"Annual interest rate\" beside \"Subject to approval\"")))
      << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("\"Financing ratio\" beside QLineEdit")))
      << lines.join('\n').toStdString();
}

TEST(LayoutCheckTest, AScrollBarCountsOnlyWhereContentOverflowsByAFewPixels) {
  struct Case {
    // How far the content is larger than the 200 px view in each direction; 0 stands for a content
    // of 150 px that fits with room to spare.
    QSize overflow;
    bool sideways;  // rows wider than the view on purpose
    bool found;
  };
  // A bar for 6 px is found and one for 600 px is ordinary scrolling. The sideways mark excuses
  // the horizontal bar only: with it, 6 px too wide passes and 6 px too high is still found.
  const Case cases[] = {
      {{0, 6}, false, true}, {{0, 600}, false, false}, {{6, 0}, false, true},
      {{6, 0}, true, false}, {{0, 6}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.overflow.width() << "x" << c.overflow.height() << " " << c.sideways);
    const auto findings = inspectBox([&c](QWidget* box) {
      auto* area = placed(box, new QScrollArea, QRect(0, 0, 200, 200));
      // A frame would take pixels from the viewport and turn an overflow of 6 px into a larger
      // one.
      area->setFrameShape(QFrame::NoFrame);
      if (c.sideways) SidewaysScroll::mark(area);
      auto* content = new QWidget;
      // The direction that fits gets 150 px and not 200, because the bar of the other direction
      // takes some of the view. At exactly 200 px that loss would bring up a second bar and blur
      // the case.
      content->setFixedSize(c.overflow.width() ? 200 + c.overflow.width() : 150,
                            c.overflow.height() ? 200 + c.overflow.height() : 150);
      area->setWidget(content);
    });
    EXPECT_EQ(kindsOf(findings).contains(Kind::ScrollBar), c.found) << describeAll(findings).join('\n').toStdString();
  }
}

// A scroll bar lying over a text where no scrolling brings the text out from
// under it: the list tabs' bar across a row of fixed height cut each title in
// half. A row with room for its bar below the text, a table row half under
// the bar that scrolls up, and a pop-up's bar over a text below the pop-up
// are none.
TEST(LayoutCheckTest, AScrollBarOverATextIsFoundWhereNoScrollingBringsTheTextOut) {
  // A strip of titles 500 wide in a row 200 wide, `height` high, that cannot scroll down.
  const auto strip = [](QWidget* box, int height) {
    auto* area = placed(box, new QScrollArea, QRect(0, 0, 200, height));
    area->setFrameShape(QFrame::NoFrame);
    // Without a vertical bar the user has no way to bring up what the horizontal bar hides, which
    // is the condition for this finding.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* titles = new QLabel(QStringLiteral("Positions  Orders  Algo orders  History  Lending pool"));
    // 38 px is the full height of the lower strip, so there the bar lies over the titles. The
    // other strip is 68 px high, and its 30 px below the titles take the bar.
    titles->setFixedSize(500, 38);
    area->setWidget(titles);
  };
  struct Case {
    const char* name;
    std::function<void(QWidget*)> build;
    bool found;
  };
  const Case cases[] = {
      {"a row of fixed height", [&strip](QWidget* box) { strip(box, 38); }, true},
      {"a row with room for its bar", [&strip](QWidget* box) { strip(box, 38 + 30); }, false},
      {"a table row that scrolls up",
       [](QWidget* box) {
         // Twenty rows of 30 px make 600 px in a view 110 px high. Whichever row is half under the
         // bar can be scrolled up from under it.
         auto* model = new QStandardItemModel(20, 4, box);
         for (int row = 0; row < 20; ++row) model->setItem(row, 0, new QStandardItem(QStringLiteral("00700")));
         auto* table = placed(box, new QTableView, QRect(0, 0, 200, 110));
         table->setModel(model);
         table->verticalHeader()->setDefaultSectionSize(30);
       },
       false},
      {"a pop-up over a text",
       [](QWidget* box) {
         // Its text runs on under the pop-up's bar.
         placed(box, new QLabel(QStringLiteral("Available Balance of the wallet and each unit")),
                QRect(0, 60, 380, 20));
         // Created after the label and so stacked above it. Its content is 400 px high in a view
         // of 100 px, which brings up a vertical bar across the line of the label; that text
         // belongs to what lies below, not to what the bar scrolls.
         auto* popup = placed(box, new QScrollArea, QRect(0, 0, 220, 100));
         auto* rows = new QWidget;
         rows->setFixedSize(200, 400);
         popup->setWidget(rows);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox(c.build);
    EXPECT_EQ(kindsOf(findings).contains(Kind::UnderScrollBar), c.found)
        << describeAll(findings).join('\n').toStdString();
  }
}

TEST(LayoutCheckTest, AListScrollingByItemsIsMeasuredInPixels) {
  const auto findings = inspectBox([](QWidget* box) {
    auto* model = new QStandardItemModel(box);
    // Thirty rows in 200 px overflow by a whole screen or more. Scrolling by items, the bar's
    // range counts rows, and such a small number read as pixels would look like an overflow of a
    // few pixels.
    for (int row = 0; row < 30; ++row) model->appendRow(new QStandardItem(QStringLiteral("Row %1").arg(row)));
    auto* list = placed(box, new QListView, QRect(0, 0, 200, 200));
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setModel(model);
  });
  EXPECT_FALSE(kindsOf(findings).contains(Kind::ScrollBar)) << describeAll(findings).join('\n').toStdString();
}

TEST(LayoutCheckTest, ChineseShowsInEnglishOnlyAsDataOrAsWhatTheUserTyped) {
  // One Chinese text in a label and one typed into a line edit. Every list expected below has at
  // most one entry, which shows that the typed text is not reported.
  const auto build = [](QWidget* box) {
    placed(box, new QLabel(QStringLiteral("买入 海港科技")), QRect(0, 0, 300, 24));
    auto* typed = placed(box, new QLineEdit, QRect(0, 40, 300, 30));
    typed->setText(QStringLiteral("季度对冲"));
  };
  EXPECT_EQ(kindsOf(inspectBox(build, true)), QList<Kind>{Kind::Chinese});
  // Naming the security as data is not enough while the word before it stays unexplained; the next
  // line lists both parts and the label passes.
  EXPECT_EQ(kindsOf(inspectBox(build, true, {QStringLiteral("海港科技")})), QList<Kind>{Kind::Chinese});
  EXPECT_TRUE(inspectBox(build, true, {QStringLiteral("海港科技"), QStringLiteral("买入")}).isEmpty());
  EXPECT_TRUE(inspectBox(build, false).isEmpty()) << "Chinese is right in Chinese";
  // The visible part is the beginning of the listed name and ends in an ellipsis, so the check has
  // to accept a shortened entry as well as a whole one.
  const auto cutName = [](QWidget* box) {
    placed(box, new QLabel(QStringLiteral("00700 宁德时代新…")), QRect(0, 0, 300, 24));
  };
  EXPECT_TRUE(inspectBox(cutName, true, {QStringLiteral("宁德时代新能源科技股份有限公司")}).isEmpty())
      << "a data name cut with an ellipsis";
  // Here the label holds the end of the listed message, so a part that does not start at the
  // beginning must be accepted too.
  const auto wrappedLine = [](QWidget* box) {
    placed(box, new QLabel(QStringLiteral("如有疑问请联系客服。")), QRect(0, 0, 300, 24));
  };
  EXPECT_TRUE(
      inspectBox(wrappedLine, true, {QStringLiteral("升级完成后请重新登录客户端，如有疑问请联系客服。")}).isEmpty())
      << "one line of a wrapped server message";
}

// A widget that paints its own texts: `paint` draws with the widget's font.
class PaintingWidget final : public QWidget {
 public:
  // The function is stored and runs again on each repaint, including one the check may cause, so
  // what it captures by reference must live until the inspection is over.
  explicit PaintingWidget(std::function<void(QPainter&, const QWidget&)> paint) : paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // A painter opened on a widget starts with the widget's font, so the functions can measure
    // with p.fontMetrics() and draw in the same font.
    QPainter painter(this);
    paint_(painter, *this);
  }

 private:
  std::function<void(QPainter&, const QWidget&)> paint_;
};

TEST(LayoutCheckTest, TextsAWidgetPaintsItselfAreReadFromItsPainting) {
  // Eliding: cuts its texts on purpose (whole as its tooltip; ElidingOtherTip:
  // another text as its tooltip); Strip: scrolls sideways with a list.
  enum class Mark { None, Eliding, ElidingOtherTip, Strip };
  struct Case {
    const char* name;
    std::function<void(QPainter&, const QWidget&)> paint;
    Mark mark;
    // The complete list expected, in the order found. An empty list means that the painting must
    // give no finding at all.
    QList<Kind> kinds;
  };
  const QString text = QString::fromLatin1(kLong);
  // Cuts to the width of the widget, so what is drawn fits its rect. The cut can be recognised
  // only by the ellipsis, and whether it passes depends on the mark and the tooltip.
  const auto elided = [text](QPainter& p, const QWidget& w) {
    p.drawText(w.rect(), Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(text, Qt::ElideRight, w.width()));
  };
  const Case cases[] = {
      {"whole text",
       [text](QPainter& p, const QWidget&) { p.drawText(QPoint(0, 20), QStringLiteral("Short")); },
       Mark::None,
       {}},
      {"drawn into a rect too small",
       [text](QPainter& p, const QWidget&) { p.drawText(QRect(0, 0, 40, 30), 0, text); },
       Mark::None,
       {Kind::CutText}},
      {"drawn past the widget",
       [text](QPainter& p, const QWidget&) { p.drawText(QPoint(0, 20), text); },
       Mark::None,
       {Kind::CutText}},
      {"drawn past the widget, scrolling sideways with a list",
       [text](QPainter& p, const QWidget&) { p.drawText(QPoint(-30, 20), text); },
       Mark::Strip,
       {}},
      {"drawn into a rect too small, scrolling sideways with a list",
       [text](QPainter& p, const QWidget&) { p.drawText(QRect(0, 0, 40, 30), 0, text); },
       Mark::Strip,
       {Kind::CutText}},
      {"cut with an ellipsis, not marked", elided, Mark::None, {Kind::CutText}},
      {"cut with an ellipsis, marked", elided, Mark::Eliding, {}},
      {"cut with an ellipsis, marked, another text on hover", elided, Mark::ElidingOtherTip, {Kind::CutText}},
      {"cut with an ellipsis, scrolling sideways with a list", elided, Mark::Strip, {Kind::CutText}},
      {"a third line cut by the bottom of its rect",
       [](QPainter& p, const QWidget& w) {
         // Three lines centred in the height of two stick out by about half a line above and half
         // a line below. The first and the last line are both cut, hence two findings.
         p.drawText(QRect(0, 0, w.width(), 2 * p.fontMetrics().height()), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("One\nTwo\nThree"));
       },
       Mark::None,
       {Kind::CutText, Kind::CutText}},
      {"a picture over the end of a text",
       [](QPainter& p, const QWidget&) {
         p.drawText(QPoint(0, 20), QStringLiteral("Code"));
         QPixmap mark(12, 12);
         mark.fill(Qt::red);
         // Begins 6 px before the end of the text and is opaque, so it hides the last 6 px of
         // "Code".
         p.drawPixmap(p.fontMetrics().horizontalAdvance(QStringLiteral("Code")) - 6, 8, mark);
       },
       Mark::None,
       {Kind::Overlap}},
      {"a picture beside a text, and a text on a picture",
       [](QPainter& p, const QWidget&) {
         QPixmap mark(12, 12);
         mark.fill(Qt::transparent);
         QPainter onMark(&mark);
         // The red square starts 3 px inside the picture. Drawn 2 px before the end of the text,
         // the picture overlaps the text but its first visible pixel lies 1 px after it, so only
         // visible pixels may count.
         onMark.fillRect(QRect(3, 3, 6, 6), Qt::red);  // clear around the mark
         // The painter has to let go of the pixmap before the pixmap is drawn or changed
         // elsewhere.
         onMark.end();
         p.drawText(QPoint(0, 20), QStringLiteral("Code"));
         p.drawPixmap(p.fontMetrics().horizontalAdvance(QStringLiteral("Code")) - 2, 8, mark);
         QPixmap badge(60, 28);
         badge.fill(Qt::red);
         p.drawPixmap(60, 0, badge);
         // Painted after the badge, so the text lies on the picture and stays readable. The order
         // of painting is what separates this from the case before.
         p.drawText(QPoint(64, 20), QStringLiteral("New"));
       },
       Mark::None,
       {}},
      {"two texts over each other",
       [](QPainter& p, const QWidget&) {
         p.drawText(QPoint(0, 20), QStringLiteral("+1,071,420.00"));
         // Starts 30 px after the first figure, well before that one ends, so the two run through
         // each other.
         p.drawText(QPoint(30, 20), QStringLiteral("+1,071,420.00"));
       },
       Mark::None,
       {Kind::Overlap}},
      {"a text painted over by an opaque box",
       [](QPainter& p, const QWidget&) {
         p.drawText(QPoint(0, 20), QStringLiteral("Axis"));
         // Opaque and painted after "Axis", so nothing of that text is left to see. The text drawn
         // next overlaps one that no longer shows, which is no finding.
         p.fillRect(QRect(0, 0, 60, 30), Qt::black);
         p.drawText(QPoint(2, 20), QStringLiteral("Cross"));
       },
       Mark::None,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox([&c](QWidget* box) {
      auto* widget = placed(box, new PaintingWidget(c.paint), QRect(10, 10, 120, 30));
      if (c.mark == Mark::Eliding || c.mark == Mark::ElidingOtherTip) {
        Eliding::mark(widget);
        // The mark promises that the whole text can be read on hover; the second variant breaks
        // that promise, so its cut must be reported as if there were no mark.
        widget->setToolTip(c.mark == Mark::Eliding ? QString::fromLatin1(kLong) : QStringLiteral("Something else"));
      }
      if (c.mark == Mark::Strip) Eliding::markScrolledStrip(widget);
    });
    // Compares the whole list, so an extra finding fails as surely as a missing one.
    EXPECT_EQ(kindsOf(findings), c.kinds) << describeAll(findings).join('\n').toStdString();
  }
}

// Figures a view paints in cells of their own, as the mine page's units
// do: each cell a box of its own holding a widget that paints its figure from
// its left edge. Two figures filling their cells 2 px apart read as one
// ("1,274,259.99-547,400.00"), wherever the two sit in the window.
TEST(LayoutCheckTest, FiguresPaintedInCellsOfTheirOwnKeepTheGapFromEachOther) {
  struct Case {
    const char* name;
    int cellGap;       // between the two cells
    bool fillsCell;    // the left figure as wide as its cell
    bool coveredLeft;  // a pop-up over the left figure
    bool found;
  };
  const Case cases[] = {
      {"filling their cells 2 px apart", 2, true, false, true},
      {"filling their cells 6 px apart", 6, true, false, false},
      {"a short figure in its cell 2 px from the next", 2, false, false, false},
      {"a pop-up over the left one", 2, true, true, false},
  };
  const QString left = QStringLiteral("1,274,259.99");
  const QString right = QStringLiteral("-547,400.00");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox([&](QWidget* box) {
      const int advance = box->fontMetrics().horizontalAdvance(left);
      // With 40 px to spare the figure ends well before its cell does: a cell gap of 2 px then
      // leaves 42 px between the figures. The check must measure from the text, not from the
      // widget that paints it.
      const int cellWidth = c.fillsCell ? advance : advance + 40;
      // Each figure gets its own parent, so the two painting widgets are not siblings and the
      // check has to compare them by their place in the window.
      const auto cell = [box](const QString& figure, int x, int width) {
        auto* holder = placed(box, new QWidget, QRect(x, 40, width, 60));
        placed(holder, new QLabel(QStringLiteral("Label")), QRect(0, 0, width, 20));
        placed(holder, new PaintingWidget([figure](QPainter& p, const QWidget& w) {
                 p.drawText(w.rect(), Qt::AlignLeft | Qt::AlignVCenter, figure);
               }),
               QRect(0, 30, width, 24));
      };
      cell(left, 10, cellWidth);
      cell(right, 10 + cellWidth + c.cellGap, cellWidth);
      if (c.coveredLeft) {
        // Covers y = 60 to 100, where the figures lie at y = 70 to 94, and all of the left figure
        // but its last 20 px. What remains to the left of the gap is then not a figure the reader
        // sees whole.
        auto* popup = placed(box, new QWidget, QRect(0, 60, cellWidth - 10, 40));
        // A plain child widget paints no background by default; unfilled, it would leave the
        // figure visible and cover nothing.
        popup->setAutoFillBackground(true);
        popup->raise();
      }
    });
    EXPECT_EQ(kindsOf(findings).contains(Kind::Touching), c.found) << describeAll(findings).join('\n').toStdString();
    if (c.found) {
      EXPECT_TRUE(describeAll(findings).join('\n').contains(
          QStringLiteral("\"%1\" beside \"%2\" GAP%3").arg(left, right).arg(c.cellGap)))
          << describeAll(findings).join('\n').toStdString();
    }
  }
}

// Texts one widget paints side by side on a line (a bar of figures, a row's
// cells, a title row's sections) keep the gap as much as two labels do:
// "Orders" 3.6 px from "Terminate" read "OrdersTerminate". The gap is
// measured where the runs' advances end and begin, to the fraction of a
// pixel they were painted at: short of it by a fraction is short of it.
TEST(LayoutCheckTest, TextsOneWidgetPaintsSideBySideKeepTheGapFromEachOther) {
  struct Case {
    qreal start;  // of the left figure
    qreal gap;
    // Rounded down: a gap of 5.6 px is short of 6 and is named as 5. Without a value the case
    // expects no finding.
    std::optional<int> found;  // the gap named, in whole pixels
  };
  // The limit is 6 px. Whole gaps from 2 to 5 are found and 6 is not, and the starts at 10.4 make
  // sure that the position within a pixel changes nothing.
  const Case cases[] = {
      {10, 2, 2},
      {10, 3, 3},
      {10, 4, 4},
      {10, 5, 5},
      {10.4, 5.6, 5},
      {10, 6, std::nullopt},
      // Rounded out to the pixels they touch, 6 px apart measured less.
      {10.4, 6, std::nullopt},
  };
  const QString left = QStringLiteral("-23.46");
  const QString right = QStringLiteral("-0.24%");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.gap);
    const auto findings = inspectBox([&](QWidget* box) {
      placed(box, new PaintingWidget([&](QPainter& p, const QWidget&) {
               p.drawText(QPointF(c.start, 20), left);
               // Fractional metrics are needed here. Whole-pixel metrics would round the advance,
               // and the gap painted would no longer be the one in the table.
               p.drawText(QPointF(c.start + QFontMetricsF(p.font()).horizontalAdvance(left) + c.gap, 20), right);
             }),
             QRect(10, 10, 200, 30));
    });
    const QString lines = describeAll(findings).join('\n');
    EXPECT_EQ(kindsOf(findings), c.found ? QList<Kind>{Kind::Touching} : QList<Kind>()) << lines.toStdString();
    if (c.found) {
      // The first two markers are filled in one call and the number afterwards. The '%' that ends
      // the right figure is followed by a quote and not a digit, so the second call does not take
      // it for a marker.
      EXPECT_TRUE(lines.contains(QStringLiteral("\"%1\" beside \"%2\" GAP%3").arg(left, right).arg(*c.found)))
          << lines.toStdString();
    }
  }
}

// What one widget paints close together without reading as two texts run
// together: the letters of a picture code, each painted on its own in a size
// and at a height of its own; a row's second line starting just right of
// where its first ends; a text inside the frame its own widget draws.
TEST(LayoutCheckTest, TextsOneWidgetPaintsThatAreNotTwoTextsSideBySideAreLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(QPainter&, const QWidget&)> paint;
  };
  const Case cases[] = {
      {"the letters of a picture code",
       [](QPainter& p, const QWidget&) {
         // Sizes run 16, 17, 18, 19 px and the baselines, at 18 + size % 3, are 19, 20, 18, 19.
         // Neighbours lie 2 px apart, under the limit, but differ in size and height, which marks
         // them as parts of one picture.
         qreal x = 4;
         int size = 16;
         for (const QString& letter :
              {QStringLiteral("a"), QStringLiteral("7"), QStringLiteral("k"), QStringLiteral("3")}) {
           QFont font = p.font();
           font.setPixelSize(size);
           p.setFont(font);
           p.drawText(QPointF(x, 18 + size % 3), letter);
           x += QFontMetricsF(font).horizontalAdvance(letter) + 2;
           size += 1;
         }
       }},
      {"a name and the code on the row's next line",
       [](QPainter& p, const QWidget&) {
         const QString name = QStringLiteral("HSBC Holdings");
         p.drawText(QPointF(4, 14), name);
         // Starts 2 px right of where the name ends, but its baseline is 20 px lower (34 against
         // 14), so it is on another line and the small sideways distance does not count.
         p.drawText(QPointF(4 + QFontMetricsF(p.font()).horizontalAdvance(name) + 2, 34), QStringLiteral("00005"));
       }},
      {"a text in its own widget's frame",
       [](QPainter& p, const QWidget& w) {
         // One pixel less on the right and at the bottom, because a rectangle drawn with a 1 px
         // pen is that much larger than its size and would lose those edges.
         p.drawRect(w.rect().adjusted(0, 0, -1, -1));
         p.drawText(QPointF(2, 26), QStringLiteral("Details"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings =
        inspectBox([&c](QWidget* box) { placed(box, new PaintingWidget(c.paint), QRect(10, 10, 240, 40)); });
    EXPECT_TRUE(findings.isEmpty()) << describeAll(findings).join('\n').toStdString();
  }
}

// A placeholder says what the field takes ("6-20 digits or letters"): it
// shows whole, in a line edit as in a multi-line field that paints it, or it
// is found, whatever hovering shows.
TEST(LayoutCheckTest, APlaceholderCutIsFoundInALineEditAndInAMultiLineField) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> build;
    bool found;
  };
  // Long enough to be cut at 180 px and to fit in one line at 390 px. The first case also has it
  // as a tooltip, which must not excuse the cut.
  const QString rule = QStringLiteral("Please enter new password (6-20 digits or letters)");
  const Case cases[] = {
      {"line edit, cut and whole on hover",
       [rule](QWidget* b) { Eliding::setPlaceholder(placed(b, new QLineEdit, QRect(0, 0, 180, 30)), rule); }, true},
      {"line edit, whole",
       [rule](QWidget* b) { placed(b, new QLineEdit, QRect(0, 0, 390, 30))->setPlaceholderText(rule); }, false},
      {"multi-line field, cut at its bottom",
       [rule](QWidget* b) {
         // The text wraps at 120 px, and a height of 30 px does not hold its lines, so it is the
         // bottom that cuts it. The last case gives the field both width and height.
         auto* edit = placed(b, new QPlainTextEdit, QRect(0, 0, 120, 30));
         edit->setPlaceholderText(rule);
       },
       true},
      {"multi-line field, whole",
       [rule](QWidget* b) {
         auto* edit = placed(b, new QPlainTextEdit, QRect(0, 0, 390, 120));
         edit->setPlaceholderText(rule);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox(c.build);
    EXPECT_EQ(kindsOf(findings).contains(Kind::CutText), c.found) << describeAll(findings).join('\n').toStdString();
  }
}

// A cut text passes only where it still shows a few characters of itself,
// however it is cut and whatever hovering over it shows: a painted title, a
// label, a cell of a column cut on purpose. (A placeholder never passes cut.)
TEST(LayoutCheckTest, ATextCutOnPurposeStillShowsAFewCharactersOfItself) {
  const QString chinese = QStringLiteral("宁德时代新能源科技股份有限公司");
  // The text comes in already shortened and fits into 200 px, with the mark and the whole text as
  // tooltip in place. The only thing left to object to is how little of it shows.
  const auto painted = [](const QString& cut, const QString& whole) {
    return [cut, whole](QWidget* box) {
      auto* widget =
          placed(box, new PaintingWidget([cut](QPainter& p, const QWidget&) { p.drawText(QPoint(0, 20), cut); }),
                 QRect(10, 10, 200, 30));
      Eliding::mark(widget);
      widget->setToolTip(whole);
    };
  };
  // Here Eliding does the shortening, so the width decides how many characters remain.
  const auto label = [](int width) {
    return [width](QWidget* box) {
      Eliding::setText(placed(box, new QLabel, QRect(10, 10, width, 24)), QString::fromLatin1(kLong));
    };
  };
  // The same question for a table: tooltip and column mark are both set, so a narrow column is
  // reported only for showing too little.
  const auto cell = [](int width) {
    return [width](QWidget* box) {
      auto* model = new QStandardItemModel(1, 1, box);
      auto* item = new QStandardItem(QString::fromLatin1(kLong));
      item->setToolTip(item->text());
      model->setItem(0, 0, item);
      auto* view = placed(box, new QTableView, QRect(0, 0, 300, 200));
      view->setModel(model);
      view->setColumnWidth(0, width);
      Eliding::markColumn(view, 0);
    };
  };
  struct Case {
    const char* name;
    std::function<void(QWidget*)> build;
    std::optional<Kind> found;
  };
  // Spaces and the ellipsis do not count as letters: "A title" has six and passes, "A tit" has
  // four and fails. Chinese needs fewer characters, with three passing and two failing.
  const Case cases[] = {
      {"painted, six letters", painted(QStringLiteral("A title…"), QString::fromLatin1(kLong)), std::nullopt},
      {"painted, four letters", painted(QStringLiteral("A tit…"), QString::fromLatin1(kLong)), Kind::CutText},
      {"painted, an ellipsis alone", painted(QStringLiteral("…"), QString::fromLatin1(kLong)), Kind::CutText},
      {"painted, three Chinese characters", painted(QStringLiteral("宁德时…"), chinese), std::nullopt},
      {"painted, two Chinese characters", painted(QStringLiteral("宁德…"), chinese), Kind::CutText},
      {"a label cut wide", label(150), std::nullopt},
      {"a label cut narrow", label(30), Kind::CutText},
      {"a cell cut wide", cell(150), std::nullopt},
      {"a cell cut narrow", cell(36), Kind::CutCell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox(c.build);
    const QList<Kind> expected = c.found ? QList<Kind>{*c.found} : QList<Kind>();
    EXPECT_EQ(kindsOf(findings), expected) << describeAll(findings).join('\n').toStdString();
    // The reason must appear in the text, so that a case cannot pass on a CutText found for
    // another reason, such as a missing mark.
    for (const LayoutCheck::Finding& finding : findings)
      EXPECT_TRUE(finding.text.contains(QStringLiteral("shows too little"))) << finding.text.toStdString();
  }
}

// A title row that paints its titles as the trade lists do: at 13 px in its
// section less 8 px each side, wrapped at spaces, in a 40-px row; its own
// font (what Qt's title row would lay the titles out at) is 9 px.
class WrappingHeader final : public QHeaderView {
 public:
  // Shared with the test, which adds it twice to the room it wants for a title. Painting and
  // column width have to use the same value.
  static constexpr int kInset = 8;

  WrappingHeader() : QHeaderView(Qt::Horizontal) {
    // Deliberately different from the font used for painting. A check that measured titles in the
    // header's own font would find 13 px titles narrower than they are drawn.
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
    setFixedHeight(40);
  }

  static QFont titleFont() {
    QFont font;
    font.setPixelSize(13);
    return font;
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    // Replaces the base class painting altogether, so the title is drawn once, in this font,
    // wrapped within the insets and centred in the 40 px of the row.
    painter->setFont(titleFont());
    painter->drawText(rect.adjusted(kInset, 0, -kInset, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                      model()->headerData(logicalIndex, Qt::Horizontal).toString());
  }
};

TEST(LayoutCheckTest, TitlesARowPaintsItselfAreReadAsPainted) {
  const QFontMetrics metrics(WrappingHeader::titleFont());
  // Measures at 13 px, the painted size, so that the rooms in the table follow the font of the
  // machine and stay 2 px above or below the word.
  const auto wordWidth = [&metrics](const char* word) { return metrics.horizontalAdvance(QLatin1String(word)); };
  struct Case {
    const char* name;
    const char* title;
    int room;  // the section less its insets
    bool cut;
  };
  const Case cases[] = {
      // Too wide for one line even at the row's own 9 px, whole on two lines at 13 px.
      {"two words on two lines", "Lendable amount", wordWidth("Lendable") + 2, false},
      // Whole at 9 px, 2 px too wide at 13 px.
      {"a word a little wider than its room", "Lendable", wordWidth("Lendable") - 2, true},
      {"four lines in a two-line row", "Total lendable amount due", wordWidth("lendable") + 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox([&c](QWidget* box) {
      auto* model = new QStandardItemModel(1, 2, box);
      model->setHorizontalHeaderLabels({QString::fromLatin1(c.title), QStringLiteral("Next")});
      auto* view = placed(box, new QTableView, QRect(0, 0, 380, 200));
      // Set before the column width, because the header is what keeps the widths; putting in
      // another one later would drop the width. The view takes over the header.
      view->setHorizontalHeader(new WrappingHeader);
      view->setModel(model);
      // The room stated in the table plus 16 px for the insets, so the painted text gets exactly
      // `room` px.
      view->setColumnWidth(0, c.room + 2 * WrappingHeader::kInset);
    });
    EXPECT_EQ(kindsOf(findings).contains(Kind::CutText), c.cut) << describeAll(findings).join('\n').toStdString();
  }
}

// Paints a cell's text at `pixels`, without clipping it to the cell; with
// `shrink`, a pixel smaller at a time until it fits (as the trade lists'
// figures do).
class SizedDelegate final : public QStyledItemDelegate {
 public:
  SizedDelegate(int pixels, bool shrink, QObject* owner)
      : QStyledItemDelegate(owner), pixels_(pixels), shrink_(shrink) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data().toString();
    QFont font = option.font;
    font.setPixelSize(pixels_);
    // Stops at 6 px even if the text is still too wide, so the loop ends for a cell of any width.
    // A text that fits at once keeps the size it was given.
    while (shrink_ && font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > option.rect.width())
      font.setPixelSize(font.pixelSize() - 1);
    // The view uses one painter for its cells, so the font set here must not carry over to the
    // next one.
    painter->save();
    painter->setFont(font);
    // Without TextDontClip the text would end at the cell's edge. With it the figure runs on over
    // the neighbouring cell, which is what the check has to notice.
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter->restore();
  }

 private:
  int pixels_;
  bool shrink_;
};

TEST(LayoutCheckTest, CellsADelegatePaintsAreReadAtTheSizeItDraws) {
  struct Case {
    const char* name;
    int viewPixels;
    int drawnPixels;
    bool shrink;
    bool cut;
  };
  // In each case the two fonts give opposite answers: measured at the view's size, the first would
  // look cut and the second whole. Only the size really drawn gives the expected result.
  const Case cases[] = {
      {"shrunk to fit, too wide at the view's font", 20, 13, true, false},
      {"drawn larger than the view's font, past its cell", 9, 16, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox([&c](QWidget* box) {
      auto* model = new QStandardItemModel(1, 2, box);
      model->setItem(0, 0, new QStandardItem(QStringLiteral("1,071,420.00")));
      auto* view = placed(box, new QTableView, QRect(0, 0, 380, 200));
      QFont font = view->font();
      font.setPixelSize(c.viewPixels);
      view->setFont(font);
      view->setModel(model);
      view->setItemDelegate(new SizedDelegate(c.drawnPixels, c.shrink, view));
      QFont drawn = font;
      // The column is as wide as the figure at a size between the two: (13 + 20) / 2 = 16 px in
      // the first case and (16 + 9) / 2 = 12 px in the second. One font therefore fits and the
      // other does not.
      drawn.setPixelSize((c.drawnPixels + c.viewPixels) / 2);
      view->setColumnWidth(0, QFontMetrics(drawn).horizontalAdvance(QStringLiteral("1,071,420.00")));
    });
    // Either kind will do, since the test is about whether the cut is seen and not about whether
    // it is reported for the cell or for the painted text.
    EXPECT_EQ(kindsOf(findings).contains(Kind::CutText) || kindsOf(findings).contains(Kind::CutCell), c.cut)
        << describeAll(findings).join('\n').toStdString();
  }
}

// A row that is one index painting two cells side by side (a name and a
// remark, each cut with an ellipsis), like the option lists; hover over a cell
// shows its whole text where `wholeOnHover` says so, and nothing otherwise.
class TwoCellDelegate final : public QStyledItemDelegate {
 public:
  TwoCellDelegate(std::array<bool, 2> wholeOnHover, QObject* owner)
      : QStyledItemDelegate(owner), wholeOnHover_(wholeOnHover) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The index holds both texts with a tab between them. A missing part reads as an empty string
    // through value(), so a row without a tab paints an empty second cell.
    const QStringList texts = index.data().toString().split(u'\t');
    for (int i = 0; i < 2; ++i) {
      const QRect cell = cellRect(option.rect, i);
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                        painter->fontMetrics().elidedText(texts.value(i), Qt::ElideRight, cell.width()));
    }
  }

  // A fixed size, so the row does not grow with its text and both cells stay too narrow for
  // theirs.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(140, 24); }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    // Whatever is not in the left cell counts as the right one, including the last pixel of a row
    // of odd width, which lies in neither.
    const int i = cellRect(option.rect, 0).contains(event->pos()) ? 0 : 1;
    if (wholeOnHover_[i])
      QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(index.data().toString().split(u'\t').value(i)),
                         view);
    else
      QToolTip::hideText();
    // The event counts as handled even when nothing is shown. Passed on to the base class, it
    // would bring up the tooltip of the index for both cells.
    return true;
  }

 private:
  static QRect cellRect(const QRect& row, int i) {
    // Painting and hovering both take their cells from here, so the text shown on hover belongs to
    // the cell under the mouse.
    return QRect(row.left() + i * row.width() / 2, row.top(), row.width() / 2, row.height());
  }

  std::array<bool, 2> wholeOnHover_;
};

TEST(LayoutCheckTest, ARowOfOneIndexPassesACutTextOnlyWhereHoverShowsItWhole) {
  struct Case {
    const char* name;
    std::array<bool, 2> wholeOnHover;
    bool marked;
    QStringList cut;  // the texts found cut
  };
  const Case cases[] = {
      {"each cell whole on hover", {true, true}, true, {}},
      {"only the remark whole on hover, the row's tooltip", {false, true}, true, {QStringLiteral("Name")}},
      {"nothing on hover", {false, false}, true, {QStringLiteral("Name"), QStringLiteral("Remark")}},
      {"whole on hover, not marked", {true, true}, false, {QStringLiteral("Name"), QStringLiteral("Remark")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = inspectBox([&c](QWidget* box) {
      auto* model = new QStandardItemModel(box);
      auto* row = new QStandardItem(QStringLiteral("Name of a far too long security\tRemark far too long to show"));
      // The index has one tooltip for two cells, and it matches the remark only. A check that
      // trusted it would miss that the name cannot be read, so the answer has to come from
      // hovering over each cell.
      row->setToolTip(QStringLiteral("Remark far too long to show"));
      model->appendRow(row);
      auto* list = placed(box, new QListView, QRect(0, 0, 160, 100));
      list->setModel(model);
      list->setItemDelegate(new TwoCellDelegate(c.wholeOnHover, list));
      if (c.marked) Eliding::markColumn(list, 0);
    });
    QStringList cut;
    for (const LayoutCheck::Finding& finding : findings) {
      // Takes what stands before the ellipsis and then its first word, so "Name of a f…" becomes
      // "Name". How many letters fit depends on the font; the first word does not.
      if (finding.kind == Kind::CutText) cut << finding.text.section(QChar(0x2026), 0, 0).section(u' ', 0, 0);
    }
    EXPECT_EQ(cut, c.cut) << describeAll(findings).join('\n').toStdString();
  }
}

TEST(ElidingTest, ALabelShowsItsTextCutToItsWidthWithTheWholeTextAsTooltip) {
  auto window = makeTestWindow(400, 100);
  auto* label = new QLabel(window.get());
  label->setGeometry(0, 0, 80, 24);
  label->show();
  // Called once the label has its width, since the cut is made for the width at that moment.
  Eliding::setText(label, QString::fromLatin1(kLong));
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
  // The ellipsis counts towards the 80 px too, so the shortened text as a whole must fit.
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), 80);
  EXPECT_EQ(label->toolTip(), QString::fromLatin1(kLong));
  EXPECT_TRUE(Eliding::isMarked(label));

  // No second call to setText: the label has to keep the whole text somewhere and cut it anew when
  // its size changes. At 380 px it fits, and the tooltip goes because there is nothing left to
  // add.
  label->resize(380, 24);
  drainEvents();
  EXPECT_EQ(label->text(), QString::fromLatin1(kLong)) << "cut again for the new width";
  EXPECT_TRUE(label->toolTip().isEmpty());
}

TEST(ElidingTest, AFieldCarriesItsWholePlaceholderAsTooltipWhileItShowsCut) {
  auto window = makeTestWindow(400, 100);
  auto* edit = new QLineEdit(window.get());
  edit->setGeometry(0, 0, 80, 30);
  edit->show();
  Eliding::setPlaceholder(edit, QString::fromLatin1(kLong));
  drainEvents();
  EXPECT_TRUE(Eliding::isMarked(edit));
  // Unlike a label, the field keeps its whole placeholder and leaves the cutting to Qt. Only the
  // tooltip tells whether it shows cut.
  EXPECT_EQ(edit->placeholderText(), QString::fromLatin1(kLong));
  EXPECT_EQ(edit->toolTip(), QString::fromLatin1(kLong));

  // The tooltip has to follow the text at once, as the event queue is not drained before the
  // check. With text in the field it would describe something not on screen; clearing the field
  // brings it back.
  edit->setText(QStringLiteral("typed"));
  EXPECT_TRUE(edit->toolTip().isEmpty()) << "the placeholder does not show";
  edit->clear();
  EXPECT_EQ(edit->toolTip(), QString::fromLatin1(kLong));

  // The field is empty again here, so the placeholder shows and its new room alone decides that no
  // tooltip is needed.
  edit->resize(380, 30);
  drainEvents();
  EXPECT_TRUE(edit->toolTip().isEmpty()) << "whole at the new width";
}

}  // namespace
