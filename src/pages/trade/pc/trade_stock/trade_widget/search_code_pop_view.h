#pragma once

#include "pages/main/stock_search.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_field_look.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class FocusNode;
class QFrame;
class QLabel;
class QListView;
class SuggestionListModel;
class TextController;

// The security field of the order forms: a labelled type-ahead field whose
// suggestions (the universe's stocks by code, name and pinyin key, else the
// server's search) are computed a pause after the last edit and shown in a
// card under the field. The chosen code stands at the field's right end
// while the form keeps the show-suffix flag set.
//
// It keeps nothing of the form's: the text lives in the form's text
// controller, every edit calls the change callback, each computed list goes
// to the list callback (never for an empty text) and a tapped row to the
// select callback. Enter is left to the form (it takes its kept list's first
// entry), so that nothing handles it twice; the field only makes that list
// the one of the text it shows first: a search still waiting for its pause
// runs at once, and while the text has no list yet (emptied, or the server
// still asked) the form is told of none. A list computed after the field
// lost the focus is still reported, but opens no card. The field keeps what
// a search can use (InputFilterLineEdit::kMaxSearchCharacters).
class SearchCodePopView final : public QWidget {
 public:
  struct Params {
    const InsertionOrderedMap<StockRef>* universe = nullptr;  // must outlive the view
    TextController* text = nullptr;                           // the form's; may be null
    FocusNode* focus = nullptr;                               // the form's; may be null
    QString suffix;                                           // the chosen code
    bool showSuffix = false;
    QString label;  // empty: the default label
    int labelWidth = EntryMetrics::kLabelWidth;
    int gap = EntryMetrics::kGap;
    int fieldWidth = EntryMetrics::kSearchFieldWidth;
    EntryFieldLook look = EntryFieldLook::ofTheme();
    std::function<void(const QList<StockRef>&)> onList;
    std::function<void(const StockRef&)> onSelect;
    std::function<void()> onChanged;
    StockSearch::ServerSearch server;  // empty: the market search operation
  };

  explicit SearchCodePopView(Params params, QWidget* parent = nullptr);
  ~SearchCodePopView() override;

  // The form's chosen code and whether it shows.
  void setSuffix(const QString& suffix, bool show);
  // Texts and colours after a language or theme switch.
  void setLook(const EntryFieldLook& look);
  void retranslate();

  InputFilterLineEdit* field() const { return field_; }
  QLabel* labelBox() const { return label_; }
  QLabel* suffixLabel() const { return suffix_; }
  StockSearch* search() const { return search_; }
  // The suggestion card (created when it first opens) and its parts.
  QFrame* card() const { return card_; }
  QListView* list() const { return list_; }
  QLabel* emptyLabel() const { return empty_; }
  SuggestionListModel* model() const { return model_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onEdited(const QString& text);
  void onSuggestions();
  void settleForReturn();
  void ensureCard();
  void showCard(const QList<StockRef>& list);
  void hideCard();
  void choose(int row);
  void restyle(bool focused);
  void placeSuffix();

  Params params_;
  QPointer<TextController> text_;
  StockSearch* search_;
  QLabel* label_;
  InputFilterLineEdit* field_;
  QLabel* suffix_;
  SuggestionListModel* model_;
  QPointer<QFrame> card_;
  QListView* list_ = nullptr;
  QLabel* empty_ = nullptr;
};
