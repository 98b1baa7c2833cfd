/*
 * Registers the parts of the order form as separate scenes, each fed with fixed data. The
 * functions build a widget in the gallery's window, set its text, size and focus, and return
 * either that widget or the window itself when a card or pop-up belongs in the picture. The search
 * scene types real key strokes and waits for the card to appear; the others are set up directly.
 * Where focus matters, the window is made active first, because Qt gives keyboard focus within the
 * active window.
 */
#include "gallery/entry_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/main/focus_node.h"
#include "pages/main/text_controller.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_qf_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_shares_view.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_time_select.h"
#include "services/bean/market/resp_stock_search.h"
#include "utils/translation/texts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Runs events until done() holds or two seconds have passed. The condition is tested first, so
// nothing runs if it already holds. A timeout is not reported: the caller goes on in the same way.
void pumpEntryScene(const std::function<bool()>& done) {
  QDeadlineTimer deadline(2000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// A few securities of every market, two of them in the lending pool.
const InsertionOrderedMap<StockRef>& entryUniverse() {
  // Built once, on first use, and kept until the program ends. That lets searchScene hand out a
  // pointer to it without caring how long the view lives.
  static const InsertionOrderedMap<StockRef> universe = [] {
    InsertionOrderedMap<StockRef> map;
    const struct {
      const char* code;
      const char* name;
      const char* market;
      int type;
      int pool;
    } rows[] = {
        {"600036", "招商银行", "101", 3, 1},
        {"000651", "格力电器", "102", 3, 0},
        {"00688", "中国海外发展", "103", 1, 1},
        {"06030", "中信证券", "103", 1, 0},
        {"AMZE", "Amber Zenith Systems Holdings", "106", 2, 0},
        {"600519", "贵州茅台", "101", 3, 0},
    };
    for (const auto& r : rows) {
      // The map's size before the insertion, plus one, numbers the entries: the first row gets 1,
      // the second 2. The third argument is the code with a suffix, such as 600036_X.
      auto s = std::make_shared<StockInfo>(QString::fromUtf8(r.code), map.size() + 1,
                                           QString::fromUtf8(r.code) + QStringLiteral("_X"),
                                           QString::fromLatin1(r.market), QString::fromUtf8(r.name), r.type);
      s->entryKind = 1;
      s->tradeState = r.pool;
      map.putIfAbsent(s->innerCode, s);
    }
    return map;
  }();
  return universe;
}

// Types into the security field and returns the window, so that the card below the field is
// included. With "6" several codes of the universe contain the text; "zzq" occurs in none of its
// codes or names.
QWidget* searchScene(QWidget* window, const QString& typed) {
  window->resize(300, 340);
  QApplication::setActiveWindow(window);
  SearchCodePopView::Params p;
  p.universe = &entryUniverse();
  // Answers at once and without a result, so the suggestions have to come from the local universe.
  p.server = [](QObject*, const QString&, std::function<void(std::optional<RespStockSearch>)> done) {
    done(std::nullopt);
  };
  auto* view = new SearchCodePopView(std::move(p), window);
  view->move(0, 12);
  view->resize(300, EntryMetrics::kRowHeight);
  view->show();
  // Must be set before the keys are sent, so that no typing pause delays the search.
  view->search()->setPauseMs(0);
  view->field()->setFocus();
  QTest::keyClicks(view->field(), typed);
  // The card may not exist yet, hence the null test before asking whether it is visible.
  pumpEntryScene([view] { return view->card() && view->card()->isVisible(); });
  return window;
}

// Three ask levels but two bid levels, so the view has to cope with sides of unequal length.
// Prices and quantities are paired by position and must stay equally long on each side. The limits
// are ten percent around the previous close: 368.6 × 1.1 = 405.46 and 368.6 × 0.9 = 331.74.
TradeSharesView::Book partialBook() {
  TradeSharesView::Book book;
  book.askPrices = {368.6, 368.8, 369.0};
  book.askQuantities = {12000, 154000, 3000};
  book.bidPrices = {368.4, 368.2};
  book.bidQuantities = {86000, 2500000};
  book.decimals = 3;
  book.preClose = 368.6;
  book.hasStock = true;
  book.limitUp = 405.46;
  book.limitDown = 331.74;
  return book;
}

QWidget* numberRows(QWidget* window, bool priceFocused) {
  auto* column = new QWidget(window);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 12, 12, 12);
  layout->setSpacing(12);
  // Builds one labelled row and adds it to the column. The text is put into its controller before
  // the page exists, so the page starts with it. Controller and page both get the column as parent
  // and are deleted with it.
  const auto row = [&](const QString& label, const QString& hint, int width, int decimals, const QString& text) {
    AddSubButtonPage::Params p;
    p.fieldWidth = width;
    p.label = label;
    p.hint = hint;
    p.decimals = decimals;
    p.text = new TextController(column);
    p.text->setText(text);
    auto* page = new AddSubButtonPage(std::move(p), column);
    layout->addWidget(page);
    return page;
  };
  AddSubButtonPage* price = row(Texts::tr(QStringLiteral("价格")), Texts::tr(QStringLiteral("买入价")),
                                EntryMetrics::kPriceFieldWidth, 3, QStringLiteral("368.400"));
  // Has no decimals and starts with empty text, unlike the price row with its three decimals.
  AddSubButtonPage* quantity = row(Texts::tr(QStringLiteral("交易数量")), Texts::tr(QStringLiteral("买入量")),
                                   EntryMetrics::kQuantityFieldWidth, 0, QString());
  column->resize(340, 100);
  // Shown before the focus is set, as a hidden widget cannot take it right away.
  column->show();
  QApplication::setActiveWindow(window);
  (priceFocused ? price : quantity)->field()->setFocus();
  return column;
}

QWidget* controlsColumn(QWidget* window) {
  auto* column = new QWidget(window);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 12, 12, 12);
  layout->setSpacing(12);
  QList<FocusNode*> nodes;
  // One focus node for each of the four fraction labels below; change both lists together.
  for (int i = 0; i < 4; ++i) nodes << new FocusNode(column);
  auto* fractions = new TradeQuickNumPage({nodes, {"全仓", "1/2", "1/3", "1/4"}, 1, {}}, column);
  // Indents the fractions by a label's width and the gap, so that they start where the field of a
  // labelled row would.
  fractions->setContentsMargins(EntryMetrics::kGap + EntryMetrics::kLabelWidth, 0, 0, 0);
  layout->addWidget(fractions);
  // The values are matched by position. The first five are plain measures, so two of them swapped
  // would still compile.
  layout->addWidget(new TradeTimeSelect({EntryMetrics::kTimeBoxWidth,
                                         EntryMetrics::kLabelWidth,
                                         EntryMetrics::kRowHeight,
                                         EntryMetrics::kFontPx,
                                         EntryMetrics::kGap,
                                         QStringLiteral("09:30"),
                                         QStringLiteral("14:55"),
                                         Texts::tr(QStringLiteral("起止时间")),
                                         {}},
                                        column));
  auto* notice = new TradeQFPage(true, column);
  layout->addWidget(notice);
  // The width is fixed before adjustSize(), so that the height is worked out for 340 pixels.
  column->setFixedWidth(340);
  column->adjustSize();
  return column;
}

// A read-only line edit stands in for the form's chooser and serves as the anchor. It gets its
// geometry and is shown before the pop-up is placed below it.
QWidget* choiceScene(QWidget* window) {
  window->resize(340, 140);
  auto* chooser = new QLineEdit(window);
  chooser->setReadOnly(true);
  chooser->setText(Texts::tr(QStringLiteral("限价单")));
  chooser->setGeometry(20, 12, 300, 26);
  chooser->show();
  AlgoSelectPop::showBelow(chooser, {"限价单", "TWAP", "VWAP", "Trigger"}, [](int) {}, {100, 26, 200, 60});
  return window;
}

}  // namespace

namespace EntryScenes {

// Adds the scenes under their names; the callbacks build their widgets when the renderer calls
// them.
void addAll(GalleryRenderer& renderer) {
  // The order form's parts alone: a language switch meets the form's scenes.
  constexpr auto kAlone = GalleryRenderer::AtSwitch::Never;
  renderer.add(
      QStringLiteral("entry_search_card"), [](QWidget* window) { return searchScene(window, QStringLiteral("6")); },
      kAlone);
  renderer.add(
      QStringLiteral("entry_search_empty"), [](QWidget* window) { return searchScene(window, QStringLiteral("zzq")); },
      kAlone);
  renderer.add(
      QStringLiteral("entry_order_book"),
      [](QWidget* window) {
        auto* book = new TradeSharesView({}, window);
        book->setBook(partialBook());
        return book;
      },
      kAlone);
  renderer.add(
      QStringLiteral("entry_number_rows_price_focused"), [](QWidget* window) { return numberRows(window, true); },
      kAlone);
  renderer.add(
      QStringLiteral("entry_number_rows_quantity_focused"), [](QWidget* window) { return numberRows(window, false); },
      kAlone);
  renderer.add(
      QStringLiteral("entry_controls"), [](QWidget* window) { return controlsColumn(window); }, kAlone);
  renderer.add(
      QStringLiteral("entry_choice_pop"), [](QWidget* window) { return choiceScene(window); }, kAlone);
}

}  // namespace EntryScenes
