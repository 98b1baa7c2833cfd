// Every kind of text field the customer types into, given hostile texts the
// ways a window system brings a whole text at once: the paste key, the
// context menu's Paste, an input method's commit and a drop. A field lays
// out all it takes before its filters run, so what it takes is checked at
// each change (textChanged comes after the layout): never more units than
// its bound's characters hold, and no character of more than a few units
// (one letter under 30,000 marks cost a second to lay out, and as much at
// every key after it). A field with a length keeps at most that many
// characters.
#include "pages/login/field_text.h"
#include "pages/login/qd_login_text_field.h"
#include "pages/main/stock_search.h"
#include "pages/main/stock_search_field.h"
#include "pages/mine/pc/money/money_widgets.h"
#include "pages/setting/setting_widgets.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_fixture.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "services/bean/market/resp_stock_search.h"
#include "support/text_entry.h"
#include "utils/common/grapheme_text.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBoundaryFinder>

#include <functional>
#include <memory>

namespace {

constexpr qsizetype kMostUnits = GraphemeText::kMaxUnitsPerCharacter;

// The units of the longest character of `text`.
qsizetype longestCharacter(const QString& text) {
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  qsizetype longest = 0;
  qsizetype start = 0;
  for (qsizetype end = clusters.toNextBoundary(); end >= 0; end = clusters.toNextBoundary()) {
    longest = std::max(longest, end - start);
    start = end;
  }
  return longest;
}

enum class Way { PasteKey, MenuPaste, Composed, Dropped };

const char* wayName(Way way) {
  switch (way) {
    case Way::PasteKey: return "the paste key";
    case Way::MenuPaste: return "the context menu's Paste";
    case Way::Composed: return "an input method's commit";
    case Way::Dropped: return "a drop";
  }
  return "";
}

// The context menu's Paste, as the customer picks it.
void pasteFromMenu(QLineEdit* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  for (QAction* action : menu->actions())
    if (action->text().startsWith(QStringLiteral("&Paste"))) action->trigger();
}

// A drag from another program let go over the field: enter, move, drop.
void drop(QLineEdit* field, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPointF at = field->rect().center();
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &enter);
  QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &move);
  QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &dropped);
}

void enter(QLineEdit* field, const QString& text, Way way) {
  field->setFocus();
  switch (way) {
    case Way::PasteKey: TextEntry::enter(field, text, TextEntry::Way::Pasted); break;
    case Way::MenuPaste: pasteFromMenu(field, text); break;
    case Way::Composed: TextEntry::enter(field, text, TextEntry::Way::Composed); break;
    case Way::Dropped: drop(field, text); break;
  }
}

}  // namespace

class HostilePasteTest : public TradeHistoryFixture {
 protected:
  // What a field took: the most units and the longest character at any change.
  struct Taken {
    qsizetype units = 0;
    qsizetype longest = 0;
  };
  struct Field {
    const char* name;
    QLineEdit* edit;
    int bound;       // characters
    bool wholeText;  // the bound holds for the whole text, not only for each entry
  };

  void SetUp() override {
    TradeHistoryFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    auto* column = new QWidget(window.get());
    const int search = InputFilterLineEdit::kMaxSearchCharacters;
    const int entry = InputFilterLineEdit::kMaxEntryCharacters;

    auto* stockSearch = new StockSearch(
        &universe, [](QObject*, const QString&, auto done) { done(std::nullopt); }, window.get());
    fields.append(
        {"the title bar's search", new StockSearchField(stockSearch, nullptr, nullptr, column), search, true});

    SearchCodePopView::Params security;
    security.universe = &universe;
    security.server = [](QObject*, const QString&, auto done) { done(std::nullopt); };
    fields.append({"the order form's security", (new SearchCodePopView(security, column))->field(), search, true});

    ControllerRegistry::put(new OrderDealHistoryLogic(recordingServices()));
    ControllerRegistry::put(new OrderHzRecordLogic(recordingServices()));
    ControllerRegistry::put(new OrderRecordHistoryLogic(recordingServices()));
    history = std::make_unique<TradeHistoryPage>(ControllerRegistry::put(new TradeHistoryLogic(recordingServices())));
    history->show();
    fields.append({"the trade history's search", history->searchField(), search, true});

    MyAlertFieldOptions row;
    row.title = QStringLiteral("银行名称");
    fields.append({"a dialog row of 20 characters", (new MyAlertFieldPage(row, column))->field(), 20, true});
    for (const int decimals : {3, 0}) {
      AddSubButtonPage::Params number;
      number.decimals = decimals;
      fields.append({decimals ? "the order form's price" : "the order form's quantity",
                     (new AddSubButtonPage(number, column))->field(), EntryMetrics::kMaxFieldCharacters, true});
    }

    fields.append(
        {"the withdrawal amount (no length limit)",
         (new MyAlertFieldPage(MoneyWidgets::amountFieldOptions(QStringLiteral("金额"), 200, 26), column))->field(),
         entry, false});
    fields.append({"the sign-in e-mail (no length limit)",
                   (new QDLoginTextField(new FieldText(window.get()), {}, column))->edit(), entry, false});
    fields.append({"a settings field (no length limit)",
                   SettingWidgets::textField(QStringLiteral("邮箱"), 200, 30, false, column), entry, false});

    for (const Field& f : fields)
      QObject::connect(f.edit, &QLineEdit::textChanged, f.edit, [this, edit = f.edit](const QString& text) {
        Taken& t = taken[edit];
        t.units = std::max(t.units, text.size());
        t.longest = std::max(t.longest, longestCharacter(text));
      });
    window->show();
    drainEvents();
  }
  void TearDown() override {
    history.reset();
    window.reset();
    TradeHistoryFixture::TearDown();
  }

  InsertionOrderedMap<StockRef> universe;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<TradeHistoryPage> history;
  QList<Field> fields;
  QHash<QLineEdit*, Taken> taken;
};

TEST_F(HostilePasteTest, EveryFieldTakesAtMostItsBoundBeforeItLaysTheTextOut) {
  const QString marks(30'000, QChar(0x0301));
  const QChar high(0xd83d), low(0xde00);
  const struct {
    const char* what;
    QString text;
  } pastes[] = {
      {"long plain text", QString(100'000, u'7')},
      {"a digit under 30,000 combining marks", u'7' + marks},
      {"20,000 emoji", QStringLiteral("😀").repeated(20'000)},
      {"surrogate halves", (QString(high) + u'7' + low).repeated(10'000)},
  };
  for (const Way way : {Way::PasteKey, Way::MenuPaste, Way::Composed, Way::Dropped}) {
    for (const auto& paste : pastes) {
      for (const Field& f : fields) {
        SCOPED_TRACE(std::string(f.name) + ", " + paste.what + " through " + wayName(way));
        f.edit->clear();
        taken.clear();
        enter(f.edit, paste.text, way);
        const Taken t = taken.value(f.edit);
        EXPECT_GT(t.units, 0) << "the field took nothing";
        EXPECT_LE(t.units, f.bound * kMostUnits);
        EXPECT_LE(t.longest, kMostUnits);
        const QString kept = f.edit->text();
        EXPECT_TRUE(GraphemeText::fitted(kept, 0, kept.size()).text == kept)
            << "a broken or overlong character kept in " << kept.size() << " units";
        if (f.wholeText) {
          EXPECT_LE(GraphemeText::count(kept), f.bound);
        }
        // A key after it is taken as usual.
        if (kept.isEmpty()) continue;
        f.edit->end(false);
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        EXPECT_LT(f.edit->text().size(), kept.size());
      }
    }
  }
}
