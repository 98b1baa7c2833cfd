/*
 * Runs the security search of an order form: a field with the chosen code at its right end and a
 * card of suggestions below it. An edit is stored in the text controller, announced to the form
 * and handed to the search; its results go to the form as a list and, while the field has the
 * focus, into the card. A click on a row hides the card and reports the stock. The card is built
 * at its first showing, so whatever touches its parts before that has to test for them.
 */
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/main/suggestion_list_model.h"
#include "pages/main/text_controller.h"
#include "pages/trade/pc/trade_stock/trade_widget/focus_node_binding.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/plain_styles.h"
#include "widgets/style/text_fitting.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QStackedLayout>

namespace {

// Inner padding of the field's text on the side without the code.
constexpr int kSearchTextInset = 6;
constexpr int kSearchCardShadowBlur = 2 * EntryMetrics::kCardElevation;

}  // namespace

SearchCodePopView::SearchCodePopView(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      text_(params_.text),
      search_(new StockSearch(params_.universe, params_.server, this)),
      model_(new SuggestionListModel(this)) {
  search_->setPauseMs(EntryMetrics::kSearchPauseMs);
  setFixedHeight(EntryMetrics::kRowHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(params_.gap, 0, 0, 0);
  row->setSpacing(0);

  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);
  label_->setFixedSize(params_.labelWidth, EntryMetrics::kRowHeight);
  label_->setFont(StyleText::pixelFont(EntryMetrics::kFontPx));
  row->addWidget(label_);

  field_ = new InputFilterLineEdit(this);
  field_->limitLength(InputFilterLineEdit::kMaxSearchCharacters);
  field_->setFixedSize(params_.fieldWidth, EntryMetrics::kRowHeight);
  field_->setFont(StyleText::pixelFont(EntryMetrics::kFontPx));
  field_->installEventFilter(this);
  row->addWidget(field_);
  row->addStretch(1);

  suffix_ = new QLabel(field_);
  suffix_->setTextFormat(Qt::PlainText);
  suffix_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  suffix_->setFont(StyleText::pixelFont(EntryMetrics::kFontPx));
  // The code lies on top of the field; clicks on it have to reach the field beneath.
  suffix_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // In a 200-px field the code starts at x = 125 and ends 5 px before the right edge.
  suffix_->setGeometry(params_.fieldWidth - EntryMetrics::kSuffixMargin - EntryMetrics::kSuffixWidth, 0,
                       EntryMetrics::kSuffixWidth, EntryMetrics::kRowHeight);

  if (text_) {
    field_->setText(text_->text());
    connect(text_, &TextController::textChanged, field_, [this](const QString& t) {
      // An edit returns through this signal unchanged; setting it again would move the cursor and
      // clear the modified flag that onChanged tests.
      if (t != field_->text()) field_->setText(t);
    });
  }
  // Only the user's edits: the form writing the chosen name is no edit.
  field_->setOnChanged([this](const QString& t) {
    if (field_->isModified()) onEdited(t);
  });
  connect(search_, &StockSearch::suggestionsChanged, this, &SearchCodePopView::onSuggestions);
  FocusNodeBinding::bind(field_, params_.focus);

  retranslate();
  // Comes before restyle(), which chooses the right padding by whether the code is shown.
  placeSuffix();
  restyle(false);
}

// The card is a child of the window, not of this widget, and would outlive it. If the window has
// deleted the card already, the guarded pointer is null and nothing is deleted twice.
SearchCodePopView::~SearchCodePopView() { delete card_.data(); }

void SearchCodePopView::setSuffix(const QString& suffix, bool show) {
  params_.suffix = suffix;
  params_.showSuffix = show;
  placeSuffix();
  restyle(field_->hasFocus());
}

void SearchCodePopView::setLook(const EntryFieldLook& look) {
  params_.look = look;
  restyle(field_->hasFocus());
}

void SearchCodePopView::retranslate() {
  const QString label = params_.label.isEmpty() ? Texts::tr(QStringLiteral("名称/代码")) : params_.label;
  TextFitting::setLabel(label_, label, StyleText::pixelFont(EntryMetrics::kFontPx), params_.labelWidth);
  field_->setPlaceholderText(Texts::tr(QStringLiteral("代码/名称/名称首字母")));
  if (empty_) empty_->setText(Texts::tr(QStringLiteral("未能找到结果")));
}

void SearchCodePopView::placeSuffix() {
  const QFontMetrics metrics(suffix_->font());
  suffix_->setText(metrics.elidedText(params_.suffix, Qt::ElideRight, EntryMetrics::kSuffixWidth));
  suffix_->setVisible(params_.showSuffix && !params_.suffix.isEmpty());
}

void SearchCodePopView::restyle(bool focused) {
  label_->setStyleSheet(PlainStyles::textOverParent(params_.look.label));
  suffix_->setStyleSheet(PlainStyles::textOverParent(params_.look.text));
  // isVisibleTo() asks whether the code would show once the field does, so it also answers rightly
  // before the form is on the screen, where isVisible() is false. With the code shown the text
  // keeps 75 px clear on the right, otherwise 6.
  const int right =
      suffix_->isVisibleTo(field_) ? EntryMetrics::kSuffixWidth + EntryMetrics::kSuffixMargin : kSearchTextInset;
  params_.look.apply(field_, focused, kSearchTextInset, right);
  if (card_) {
    card_->setStyleSheet(PlainStyles::card(QStringLiteral("entrySearchCard"), {.ground = ThemeColors::current().surface,
                                                                               .radius = EntryMetrics::kCardRadius}));
    empty_->setStyleSheet(PlainStyles::textOverParent(params_.look.hint));
  }
}

// The controller gets the text before the form is told, because onChanged carries no text. An
// emptied field closes the card at once instead of waiting for the search, which is still given
// the empty text.
void SearchCodePopView::onEdited(const QString& text) {
  if (text_) text_->setText(text);
  safeCall(params_.onChanged, "security field change");
  if (text.isEmpty()) hideCard();
  search_->search(text);
}

void SearchCodePopView::onSuggestions() {
  // An emptied field reports nothing: the form keeps its last list.
  if (field_->text().isEmpty()) {
    hideCard();
    return;
  }
  const QList<StockRef> list = search_->suggestions();
  // The form gets the list even when the focus has gone; only the card depends on the focus.
  safeCall(params_.onList, "security suggestions", list);
  if (field_->hasFocus())
    showCard(list);
  else
    hideCard();
}

// Called at Return or Enter, before the form handles the key. If settle() returns false or the
// field is empty, the form is given an empty list, since it would otherwise still hold the one
// from an earlier text.
void SearchCodePopView::settleForReturn() {
  // The form reads its list when the key reaches it through the window's key
  // events, which are delivered after this filter has run.
  if (!search_->settle() || field_->text().isEmpty())
    safeCall(params_.onList, "security suggestions", QList<StockRef>());
}

// Builds the card once and keeps it for later showings. It has a fixed size and two stacked pages:
// the list, and a label for a search without results.
void SearchCodePopView::ensureCard() {
  if (card_) return;
  // A child of the window, so that it floats over the rows below the field.
  card_ = new QFrame(window());
  card_->setObjectName(QStringLiteral("entrySearchCard"));
  card_->setFixedSize(params_.fieldWidth, EntryMetrics::kCardHeight);
  auto* shadow = new QGraphicsDropShadowEffect(card_);
  shadow->setBlurRadius(kSearchCardShadowBlur);
  shadow->setOffset(0, EntryMetrics::kCardElevation);
  card_->setGraphicsEffect(shadow);
  auto* stack = new QStackedLayout(card_);
  list_ = model_->createView(card_);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setStyleSheet(PlainStyles::transparent("QListView"));
  empty_ = new QLabel(card_);
  empty_->setTextFormat(Qt::PlainText);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  empty_->setFont(StyleText::pixelFont(EntryMetrics::kFontPx));
  stack->addWidget(list_);
  stack->addWidget(empty_);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
  // Earlier calls of retranslate() and restyle() passed over the card because it did not exist, so
  // its text and colours are set now.
  retranslate();
  restyle(field_->hasFocus());
}

void SearchCodePopView::showCard(const QList<StockRef>& list) {
  ensureCard();
  model_->setSuggestions(list);
  // The cast holds because ensureCard() gave the card a QStackedLayout.
  auto* stack = static_cast<QStackedLayout*>(card_->layout());
  stack->setCurrentWidget(list.isEmpty() ? static_cast<QWidget*>(empty_) : list_);
  list_->scrollToTop();
  // Worked out at each showing, since the field may have moved: the card's top-left corner goes to
  // the field's bottom-left one, in the coordinates of the card's parent.
  card_->move(field_->mapTo(card_->parentWidget(), QPoint(0, field_->height())));
  card_->show();
  // Brings the card above widgets of the window that were created or raised after it.
  card_->raise();
}

void SearchCodePopView::hideCard() {
  if (card_) card_->hide();
}

void SearchCodePopView::choose(int row) {
  const StockRef stock = model_->stockAt(row);
  // A row without a stock chooses nothing and leaves the card open.
  if (!stock) return;
  hideCard();
  safeCall(params_.onSelect, "security choice", stock);
}

bool SearchCodePopView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_) {
    if (event->type() == QEvent::KeyPress) {
      // Covers both the main Return key and the keypad's Enter. The key is not consumed here: it
      // goes on to the field after the list has been settled.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) settleForReturn();
    }
    if (event->type() == QEvent::FocusIn) restyle(true);
    if (event->type() == QEvent::FocusOut) {
      restyle(false);
      // Leaving the field closes the card; results that arrive later do not open it again until
      // the field has the focus.
      hideCard();
    }
  }
  return QWidget::eventFilter(watched, event);
}
