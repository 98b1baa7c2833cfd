#pragma once

#include "common/fixed_colors.h"
#include "pages/main/stock_search.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QPointer>

class FocusNode;
class QFrame;
class QLabel;
class QListView;
class QToolButton;
class SuggestionListModel;
class TextController;

// The title bar's search field with its suggestion card. The text and focus
// are mirrored into the controller's text controller and focus node; the
// card floats over the window below the field. It keeps what a search can
// use (InputFilterLineEdit::kMaxSearchCharacters): a longer paste is cut
// before the field lays it out.
class StockSearchField : public InputFilterLineEdit {
  Q_OBJECT
 public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 28;
  static constexpr int kRadius = 14;
  static constexpr int kTextPx = 14;
  static constexpr int kIcon = 16;
  static constexpr int kCardHeight = 278;
  static constexpr int kCardWidth = 300;
  static constexpr int kCardRadius = 2;
  static constexpr int kEmptyTextPx = 14;
  static inline const QColor kEmptyTextColor = QColor::fromRgba(FixedColors::kEmptyResultText);

  StockSearchField(StockSearch* search, TextController* text, FocusNode* focus, QWidget* parent = nullptr);

  QFrame* card() const { return card_; }
  QListView* list() const { return list_; }
  QLabel* emptyLabel() const { return empty_; }
  SuggestionListModel* model() const { return model_; }
  QToolButton* clearButton() const { return clear_; }

  // Takes the current theme's colours and icons and the current language's
  // texts (after a switch in the settings).
  void restyle();

 Q_SIGNALS:
  void stockChosen(const StockRef& stock);

 protected:
  // While the card shows: Up/Down move through the suggestions, Enter opens
  // the marked one (the first when none is marked), Escape closes the card.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyStyle(bool focused);
  void applyCardStyle();
  void showSuggestions();
  void hideCard();
  void choose(int row);
  void mark(int row);

  StockSearch* search_;
  QPointer<TextController> text_;
  QPointer<FocusNode> focus_;
  QAction* searchIcon_;
  QToolButton* clear_;
  QFrame* card_;
  QListView* list_;
  QLabel* empty_;
  SuggestionListModel* model_;
};
