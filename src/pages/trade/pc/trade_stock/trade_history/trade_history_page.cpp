/*
 * Builds the history frame and keeps it in step with its controller. Clicks and typing go to the
 * controller; its signals come back to refreshHead, showPage and setFocus, so the widgets follow
 * the stored state. Colours are set in restyle and texts in retitle, each run once at construction
 * and again on a theme or language change. The lists start as empty placeholders that showPage
 * swaps for real pages on demand.
 */
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_logic.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/controls/wrapping_row.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/eliding.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order is shared: a position here is also the radio's value, the list type passed to the
// controller and the index in pages_ and lists_.
const char* const kHistoryRadioKeys[] = {"成交记录", "成交汇总", "委托记录"};

}  // namespace

// The controller lives in the registry, not in the page, so a page built again finds the earlier
// dates, search text and chosen list while that controller is registered.
TradeHistoryPage* TradeHistoryPage::create(QWidget* parent) {
  auto* logic = ControllerRegistry::find<TradeHistoryLogic>();
  if (!logic) logic = ControllerRegistry::put(new TradeHistoryLogic());
  return new TradeHistoryPage(logic, parent);
}

// owner_ is read now because the lists are built later, when another route may be the current one.
// A null logic is accepted: the frame is still built, but its controls do nothing.
TradeHistoryPage::TradeHistoryPage(TradeHistoryLogic* logic, QWidget* parent)
    : QWidget(parent), logic_(logic), owner_(ControllerRegistry::owner()) {
  setObjectName(QStringLiteral("TradeHistoryPage"));
  // The frame holds the focus that "查询" and a tab change move to it.
  setFocusPolicy(Qt::StrongFocus);
  // Needed for the palette's window colour from restyle to be painted; the notice line needs it
  // too.
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  notice_ = new QWidget(this);
  notice_->setAutoFillBackground(true);
  auto* noticeRow = new QHBoxLayout(notice_);
  noticeRow->setContentsMargins(kNoticeGap, 0, 0, 0);
  noticeText_ = new QLabel(notice_);
  noticeText_->setTextFormat(Qt::PlainText);
  // A long translation is cut with an ellipsis at the page's edge (whole as the
  // tooltip) instead of widening the page or the 28-px line.
  noticeText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont noticeFont = noticeText_->font();
  noticeFont.setPointSize(12);
  noticeText_->setFont(noticeFont);
  noticeRow->addWidget(noticeText_);
  column->addWidget(notice_);

  filter_ = buildFilterRow();
  column->addWidget(filter_);
  // Three placeholders fix the indexes 0 to 2 from the start, so the lists can be built in any
  // order without moving one another.
  pages_ = new QStackedWidget(this);
  for (int i = 0; i < 3; ++i) pages_->addWidget(new QWidget(pages_));  // filled on first show
  column->addWidget(pages_, 1);

  if (logic_) {
    connect(logic_, &TradeHistoryLogic::headChanged, this, &TradeHistoryPage::refreshHead);
    connect(logic_, &TradeHistoryLogic::pageChanged, this, &TradeHistoryPage::showPage);
    connect(logic_, &TradeHistoryLogic::focusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
  }
  DisplayChanges::onTheme(this, [this] { restyle(); });
  DisplayChanges::onLanguage(this, [this] { retitle(); });
  // The widgets have no colours or texts until these two calls. retitle ends in refreshHead, which
  // fills the notice, the radios and the date box from the state.
  restyle();
  retitle();
}

// Fills radios_, labels_, search_, dateBox_ and both buttons, which restyle and retitle use
// without a null check, so it must run before either of them.
QWidget* TradeHistoryPage::buildFilterRow() {
  // The fields go under the radios in a lists area too narrow for both (a
  // 1024-px window).
  auto* row = new WrappingRow(kFilterHeight, this);
  row->setObjectName(QStringLiteral("historyFilterRow"));
  QHBoxLayout* radioLine = row->addRow(QMargins(10, 0, 0, 0), 8);
  QWidget* radios = radioLine->parentWidget();
  const int chosen = logic_ ? logic_->state()->historyListType : 0;
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new RadioListTileSuper(
        i, chosen, QString(), ThemeColors::current().textPrimary,
        [logic = logic_](const QVariant& value) {
          // The lambda holds its own guarded copy of the pointer, which turns null when the
          // controller is deleted; one that is closed but still alive is skipped as well.
          if (logic && !logic->isClosed()) logic->changeHistoryListType(value.toInt());
        },
        RadioListTileSuper::ControlAffinity::Leading, radios);
    radioLine->addWidget(radios_[i]);
  }
  radioLine->addStretch(1);
  QHBoxLayout* line = row->addRow(QMargins(8, 0, 10, 0), 8, 1);
  QWidget* fields = line->parentWidget();
  // The fields take the room first, each up to its full width; the gap the rest.
  constexpr int kFieldsFirst = 100;
  // A stretch of 1 against 100 for each field: spare room goes almost wholly to the fields until
  // they reach 180 pixels, and what is left over then gathers here and pushes them to the right.
  line->addStretch(1);
  // Labels are collected in the order they are made, and retitle relies on it: labels_[0] stands
  // before the search field, labels_[1] before the date box.
  auto label = [this, fields] {
    auto* l = new QLabel(fields);
    l->setTextFormat(Qt::PlainText);
    labels_ << l;
    return l;
  };
  line->addWidget(label());
  search_ = new InputFilterLineEdit(fields);
  search_->limitLength(InputFilterLineEdit::kMaxSearchCharacters);
  search_->setFixedHeight(kBoxHeight);
  search_->setMinimumWidth(kFieldLeastWidth);
  search_->setMaximumWidth(kFieldWidth);
  // Typing only stores the text in the controller; a list is asked when one of the two buttons is
  // clicked.
  search_->setOnChanged(
      QDLogic::forward(logic_.data(), [](TradeHistoryLogic* l, const QString& text) { l->setSearchText(text); }));
  line->addWidget(search_, kFieldsFirst);
  line->addSpacing(8);
  line->addWidget(label());
  dateBox_ = new QPushButton(fields);
  dateBox_->setObjectName(QStringLiteral("historyDateBox"));
  dateBox_->setFixedHeight(kBoxHeight);
  dateBox_->setMinimumWidth(kDateLeastWidth);
  dateBox_->setMaximumWidth(kFieldWidth);
  dateBox_->setCursor(Qt::PointingHandCursor);
  connect(dateBox_, &QPushButton::clicked, this, &TradeHistoryPage::showDataRangeDialog);
  line->addWidget(dateBox_, kFieldsFirst);
  line->addSpacing(8);
  // Shared by both buttons: step is the controller call to make, and it runs only while the
  // controller exists and is not closed, so it needs no check of its own. The buttons stand in the
  // order of the calls.
  auto button = [this, fields, line](auto step) {
    auto* b = new QPushButton(fields);
    b->setFixedSize(kButtonWidth, kBoxHeight);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [this, step] {
      if (logic_ && !logic_->isClosed()) step(logic_.data());
    });
    line->addWidget(b);
    return b;
  };
  query_ = button([](TradeHistoryLogic* l) { l->query(); });
  export_ = button([](TradeHistoryLogic* l) { l->exportList(); });
  return row;
}

void TradeHistoryPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The list in front is built when the frame shows, not in the constructor. On later shows the
  // page already exists and is only made current again.
  showPage(logic_ ? logic_->state()->listIndex : 0);
}

void TradeHistoryPage::showPage(int index) {
  if (index < 0 || index > 2) return;
  if (!lists_[index]) {
    // The list's controller leaves with the route, as if built with the frame.
    ControllerRegistry::OwnerScope scope(owner_);
    // The placeholder must be fetched before the insertion, which moves it one place on. For index
    // 1 the stack goes from 0, placeholder, 2 to 0, list, placeholder, 2 and, after the removal,
    // to 0, list, 2, so the other indexes hold.
    QWidget* placeholder = pages_->widget(index);
    lists_[index] = HistoryListPage::create(index, pages_);
    pages_->insertWidget(index, lists_[index]);
    pages_->removeWidget(placeholder);
    // removeWidget only takes the widget out of the stack and does not delete it.
    placeholder->deleteLater();
  }
  pages_->setCurrentIndex(index);
}

void TradeHistoryPage::showDataRangeDialog() {
  if (!logic_) return;
  const auto [start, end] = logic_->pickerRange();
  // The picker speaks the user's language (forHistory), in English too.
  const DateRangeDialog::Options options = DateRangeDialog::forHistory(start, end);
  // An answer without a range leaves the dates alone. One with a range may still be refused by
  // updateTime, and the date box changes only through the headChanged of an accepted one.
  DateRangeDialog::open(window(), options, [logic = logic_](const std::optional<DateRangeDialog::Range>& range) {
    if (range && logic && !logic->isClosed()) logic->updateTime(range->first, range->second);
  });
}

// Copies the state into the widgets and never writes to it, so it can be run at any time after the
// widgets are built.
void TradeHistoryPage::refreshHead() {
  if (!logic_) return;
  const TradeHistoryState& state = *logic_->state();
  notice_->setFixedHeight(int(state.noticeHeight));
  // Hidden as well as set to height 0, so the line leaves the layout entirely.
  notice_->setVisible(state.noticeHeight > 0);
  Eliding::setText(noticeText_, Texts::tr(logic_->noticeKey()));
  // Every radio gets the chosen type, so the one left behind clears its mark too.
  for (RadioListTileSuper* radio : radios_) radio->setGroupValue(state.historyListType);
  dateBox_->setText(logic_->dateText());
}

void TradeHistoryPage::retitle() {
  // 110 wide, or as wide as a longer title in the language in force.
  QFont font = radios_[0]->font();
  font.setPixelSize(RadioListTileSuper::kFontSize);
  const QFontMetrics metrics(font);
  for (int i = 0; i < 3; ++i) {
    const QString title = Texts::tr(QString::fromUtf8(kHistoryRadioKeys[i]));
    radios_[i]->setTitle(title);
    // The title is measured in the radio's own pixel size. If mark, 16 pixels of room and title
    // add up to 90, the tile stays at 110; if they add up to 130, it grows to 130.
    radios_[i]->setFixedWidth(
        std::max(kRadioWidth, RadioListTileSuper::kRadioSize + kRadioTitleRoom + metrics.horizontalAdvance(title)));
  }
  labels_[0]->setText(Texts::tr(QStringLiteral("名称/代码")));
  labels_[1]->setText(Texts::tr(QStringLiteral("日期范围")));
  Eliding::setPlaceholder(search_, Texts::tr(QStringLiteral("请输入名称/代码")));
  query_->setText(Texts::tr(QStringLiteral("查询")));
  export_->setText(Texts::tr(QStringLiteral("导出")));
  // The notice and the empty date text are translated as well, so they have to be read again after
  // a language change.
  refreshHead();
  // Qt passes a size change up only from shown widgets: hidden behind another
  // list, this page's new minimum (its filter row's parts') would not reach
  // the stack holding it, which a page built in this language widens.
  for (QWidget* part : {radios_[0]->parentWidget(), search_->parentWidget()}) part->updateGeometry();
  // Climbs from the filter row through its parents and stops before the window. Each layout on the
  // way drops its cached sizes, as one stale layout would keep the old minimum from those above
  // it.
  for (QWidget* at = filter_; at && at != window(); at = at->parentWidget()) {
    at->updateGeometry();
    if (QLayout* layout = at->layout()) layout->invalidate();
  }
}

// Sets colours and style sheets only, no texts, so a theme change does not need retitle.
void TradeHistoryPage::restyle() {
  const ThemeColors& colors = ThemeColors::current();
  PaletteColors::set(this, QPalette::Window, colors.background);
  PaletteColors::set(notice_, QPalette::Window, colors.keys.HASH_COLOR_292623_FDF8F2);
  noticeText_->setStyleSheet(PlainStyles::text(QColor::fromRgba(FixedColors::kNoticeText)));
  for (RadioListTileSuper* radio : radios_) radio->setTitleColor(colors.textPrimary);
  for (QLabel* l : labels_) l->setStyleSheet(PlainStyles::sizedText(colors.textPrimary, 14));
  PlainStyles::Card box{.ground = colors.surface, .border = colors.divider, .radius = 2, .text = colors.textPrimary};
  // One box description serves both fields: only extraRules is replaced before the second use, so
  // ground, border and radius stay the same for the two.
  box.extraRules = QStringLiteral("padding: 0 6px;");
  search_->setStyleSheet(PlainStyles::box(QStringLiteral("QLineEdit"), box));
  box.extraRules = QStringLiteral("text-align: center;");
  dateBox_->setStyleSheet(PlainStyles::box(QStringLiteral("QPushButton"), box));
  ButtonStyles::Outlined outlined;
  outlined.color = QColor::fromRgba(FixedColors::kLink);
  outlined.border = QColor::fromRgba(FixedColors::kLinkBorder);
  outlined.fontPixels = 13;
  // The buttons are fixed at 50 pixels wide; without padding the title gets all the width inside
  // the border.
  outlined.padding = QStringLiteral("0");
  query_->setStyleSheet(ButtonStyles::outlined(outlined));
  export_->setStyleSheet(ButtonStyles::outlined(outlined));
}
