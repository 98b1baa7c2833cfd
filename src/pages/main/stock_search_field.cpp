/*
 * Lets the user type a search and pick a stock from a card floating below the field. Each edit
 * goes to the text controller and to the search; when the search signals new suggestions, the card
 * is filled, placed and shown. The keyboard focus stays in the field all along, so keyPressEvent
 * moves the mark in the list and picks from it. Clicks and Return both end in choose, which closes
 * the card and emits stockChosen.
 */
#include "pages/main/stock_search_field.h"

#include "common/qd_theme_image.h"
#include "common/theme_colors.h"
#include "pages/main/focus_node.h"
#include "pages/main/suggestion_list_model.h"
#include "pages/main/text_controller.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QAction>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QStackedLayout>
#include <QToolButton>

#include <algorithm>

StockSearchField::StockSearchField(StockSearch* search, TextController* text, FocusNode* focus, QWidget* parent)
    : InputFilterLineEdit(parent), search_(search), text_(text), focus_(focus), model_(new SuggestionListModel(this)) {
  setObjectName(QStringLiteral("stockSearchField"));
  setFixedSize(kWidth, kHeight);
  setPlaceholderText(Texts::tr(QStringLiteral("搜索")));
  setFrame(false);
  limitLength(InputFilterLineEdit::kMaxSearchCharacters);
  QFont f = font();
  f.setPixelSize(kTextPx);
  setFont(f);
  searchIcon_ = addAction(QIcon(), LeadingPosition);
  clear_ = new QToolButton(this);
  clear_->setObjectName(QStringLiteral("searchClear"));
  clear_->setIconSize(QSize(kIcon, kIcon));
  clear_->setAutoRaise(true);
  clear_->setCursor(Qt::PointingHandCursor);
  clear_->setStyleSheet(ButtonStyles::bare("QToolButton"));
  clear_->hide();
  connect(clear_, &QToolButton::clicked, this, [this] { clear(); });

  // The card is a child of the window so that it floats over the pages.
  QWidget* host = parent ? parent->window() : this;
  // Without a parent the field itself holds the card. Either way the host is the field or an
  // ancestor of it, which mapTo in showSuggestions requires.
  card_ = new QFrame(host);
  card_->setObjectName(QStringLiteral("searchCard"));
  card_->setFixedSize(kCardWidth, kCardHeight);
  auto* shadow = new QGraphicsDropShadowEffect(card_);
  shadow->setBlurRadius(8);
  shadow->setOffset(0, 4);
  card_->setGraphicsEffect(shadow);
  // Two layers, the list and the "no result" label, of which showSuggestions picks one.
  auto* stack = new QStackedLayout(card_);
  list_ = model_->createView(card_);
  empty_ = new QLabel(card_);
  empty_->setTextFormat(Qt::PlainText);
  empty_->setAlignment(Qt::AlignCenter);
  QFont ef = empty_->font();
  ef.setPixelSize(kEmptyTextPx);
  empty_->setFont(ef);
  PaletteColors::set(empty_, QPalette::WindowText, kEmptyTextColor);
  stack->addWidget(list_);
  stack->addWidget(empty_);
  card_->hide();
  // Comes after the icon action, clear button, label and card are created, as it touches them all.
  restyle();

  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
  setOnChanged([this](const QString& t) {
    clear_->setVisible(!t.isEmpty());
    if (text_) text_->setText(t);
    // Restarts the pause at each edit. For an empty text the search publishes before this call
    // returns.
    search_->search(t);
    if (t.isEmpty()) hideCard();
  });
  if (text_)
    connect(text_, &TextController::textChanged, this, [this](const QString& t) {
      // Ends the echo: an edit here sets text_, whose signal may come back with the same text.
      // Setting it again would throw the cursor to the end.
      if (t != this->text()) setText(t);
    });
  // Losing the focus runs focusOutEvent, which reports the new state back to the node.
  if (focus_) connect(focus_, &FocusNode::unfocusRequested, this, [this] { clearFocus(); });
  connect(search_, &StockSearch::suggestionsChanged, this, &StockSearchField::showSuggestions);
}

void StockSearchField::restyle() {
  const QDThemeImage& images = QDThemeImage::instance();
  setPlaceholderText(Texts::tr(QStringLiteral("搜索")));
  searchIcon_->setIcon(QIcon(FileUtil::assetPath(images.configImage(QStringLiteral("input_icon_search")))));
  clear_->setIcon(QIcon(FileUtil::assetPath(images.configImage(QStringLiteral("input_icon_close")))));
  empty_->setText(Texts::tr(QStringLiteral("未能找到结果")));
  // The fill depends on the focus, so a theme switch while the user types keeps the focused look.
  applyStyle(hasFocus());
  applyCardStyle();
}

void StockSearchField::applyCardStyle() {
  card_->setStyleSheet(
      PlainStyles::card(card_->objectName(), {.ground = ThemeColors::current().background, .radius = kCardRadius}));
}

void StockSearchField::applyStyle(bool focused) {
  const ThemeColors& colors = ThemeColors::current();
  const QColor fill = focused ? colors.canvas : colors.surface;
  // The right padding is 22 px (16 + 6), room for the clear button, which lies over the field and
  // is unknown to the text layout.
  setStyleSheet(PlainStyles::box(QStringLiteral("QLineEdit"),
                                 {.ground = fill,
                                  .radius = kRadius,
                                  .text = colors.textPrimary,
                                  .extraRules = QStringLiteral("border: none; padding-right: %1px;").arg(kIcon + 6)}));
}

void StockSearchField::showSuggestions() {
  // Clearing the text also signals, with an empty list; without this check the card would open on
  // the "no result" label.
  if (text().isEmpty()) {
    hideCard();
    return;
  }
  model_->setSuggestions(search_->suggestions());
  auto* stack = static_cast<QStackedLayout*>(card_->layout());
  // The cast gives both branches one type, as a label and a list view pointer do not convert to
  // each other.
  stack->setCurrentWidget(search_->suggestions().isEmpty() ? static_cast<QWidget*>(empty_) : list_);
  // Worked out at each showing, in the card parent's coordinates: 30 px (28 + 2) below the field's
  // top edge.
  const QPoint below = mapTo(card_->parentWidget(), QPoint(0, height() + 2));
  card_->move(below);
  card_->show();
  // Puts the card above siblings that were added or raised since.
  card_->raise();
}

void StockSearchField::hideCard() { card_->hide(); }

void StockSearchField::choose(int row) {
  // A row outside the list gives null and nothing happens. The card closes first, so whoever
  // handles the signal finds it gone.
  if (StockRef stock = model_->stockAt(row)) {
    hideCard();
    Q_EMIT stockChosen(stock);
  }
}

void StockSearchField::mark(int row) {
  const int rows = model_->rowCount();
  if (rows == 0) return;
  // The ends hold instead of wrapping: with 5 rows, Down on the last asks for 5 and gets 4, and Up
  // with nothing marked asks for -2 and gets 0.
  const QModelIndex index = model_->index(std::clamp(row, 0, rows - 1));
  list_->setCurrentIndex(index);
  list_->scrollTo(index);
}

void StockSearchField::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Return opens a hit of the text shown: a search still waiting for its
  // pause runs first, and while the server is still asked there is none.
  if (enter && !search_->settle()) {
    hideCard();
    event->accept();
    return;
  }
  if (!card_->isVisible()) {
    InputFilterLineEdit::keyPressEvent(event);
    return;
  }
  // New suggestions reset the model and with it the mark, so -1 is usual here: Down then goes to
  // row 0, and Enter takes row 0.
  const int current = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
  switch (event->key()) {
    case Qt::Key_Down: mark(current + 1); break;
    case Qt::Key_Up: mark(current - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (model_->rowCount() == 0)
        hideCard();
      else
        choose(std::max(current, 0));
      break;
    case Qt::Key_Escape: hideCard(); break;
    // Returns before accept() below, leaving it to the line edit whether the key was used.
    default: InputFilterLineEdit::keyPressEvent(event); return;
  }
  event->accept();
}

void StockSearchField::focusInEvent(QFocusEvent* event) {
  InputFilterLineEdit::focusInEvent(event);
  applyStyle(true);
  if (focus_) focus_->setHasFocus(true);
}

void StockSearchField::focusOutEvent(QFocusEvent* event) {
  InputFilterLineEdit::focusOutEvent(event);
  applyStyle(false);
  if (focus_) focus_->setHasFocus(false);
}

void StockSearchField::resizeEvent(QResizeEvent* event) {
  InputFilterLineEdit::resizeEvent(event);
  // Centred in height and 8 px off the right edge: at 220 x 28 the 16 px button stands at (196,
  // 6).
  clear_->setGeometry(width() - kIcon - 8, (height() - kIcon) / 2, kIcon, kIcon);
}
