/*
 * Assembles the quote list page and binds it to its controller. Changed rows travel from the
 * controller through the frame coalescer to the model's flush, while a reset, a scroll request or
 * a drop-down request is acted on directly by its slot. Input takes the opposite path, from the
 * list view through the QuoteListInput functions and from the buttons through their tap handlers.
 * Header, strip and list share one horizontal scrollbar, whose range refreshColumns derives from
 * the column widths and the list's viewport. Since the controller can disappear before the page,
 * handlers hold it by guarded pointer.
 */
#include "pages/market/market_page.h"

#include "common/theme_colors.h"
#include "pages/main/frame_coalescer.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_header.h"
#include "pages/market/market_list_model.h"
#include "pages/market/market_list_view.h"
#include "pages/market/market_metrics.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_choose_market_btn.h"
#include "widgets/market/qd_market_drop_down.h"
#include "widgets/market/text_change_animation.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QPainter>
#include <QScrollBar>

namespace MarketM = MarketMetrics;

namespace {

// Top of each band of the page, from the top.
constexpr int kFirstDivider = MarketM::kButtonHeight;
// Two one-pixel dividers separate the buttons from the header: 32 + 2 * 1 = 34.
constexpr int kHeaderTop = kFirstDivider + 2 * MarketM::kDivider;
// One more divider lies under the header: 34 + 36 + 1 = 71.
constexpr int kListTop = kHeaderTop + MarketM::kHeaderHeight + MarketM::kDivider;

// Pointer and key input goes through QDLogic::forward; the two geometry callbacks below check only
// that the controller still exists.
QuoteListInput marketListInput(MarketLogic* logic) {
  QuoteListInput in;
  in.pointerDown = QDLogic::forward(logic, [](MarketLogic* l, QPointF p) { l->onPointerDown(p); });
  in.pointerMove = QDLogic::forward(logic, [](MarketLogic* l, QPointF p) { l->onPointerMove(p); });
  in.pointerUp = QDLogic::forward(logic, [](MarketLogic* l, int row) { l->onPointerUp(row); });
  in.keyDown = QDLogic::forward(logic, [](MarketLogic* l, int key, bool repeat) { l->handleKeyDown(key, repeat); });
  // Geometry is kept even while the controller closes.
  QPointer<MarketLogic> guarded = logic;
  in.scrolled = [guarded](double offset) {
    if (guarded) guarded->onListScrolled(offset);
  };
  in.heightChanged = [guarded](double height) {
    if (guarded) guarded->setListHeight(height);
  };
  return in;
}

}  // namespace

// Construction follows the dependencies: the scrollbar precedes the header, strip and list that
// take it, the flash precedes the model, and the model precedes the list. refreshColumns reads the
// header, strip and list, so it must come after all three.
MarketPage::MarketPage(QWidget* parent, MarketLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("MarketPage"));
  // The pointer kept is the one the registry returns.
  logic_ = ControllerRegistry::put(logic ? logic : new MarketLogic());

  horizontal_ = new QScrollBar(Qt::Horizontal);
  horizontal_->setObjectName(QStringLiteral("marketStrip"));
  header_ = new MarketHeader(horizontal_, this);
  strip_ = new MarketStrip(horizontal_, this);
  flash_ = new TextChangeAnimation(this);
  model_ = new MarketListModel(logic_, flash_, this);
  list_ = new MarketListView(model_, flash_, horizontal_, marketListInput(logic_), this);
  // The callback runs model_->flush(), so several rowsDirty signals before a frame end in one pass
  // over the changed rows.
  frames_ = new FrameCoalescer(
      nullptr, QString(), [this] { model_->flush(); }, this);
  buildButtons();
  refreshColumns();

  MarketLogic* l = logic_;
  connect(l, &MarketLogic::rowsDirty, frames_, &FrameCoalescer::markDirty);
  // A reset skips the coalescer: row numbers mean something else afterwards, so the model reloads
  // at once.
  connect(l, &MarketLogic::rowsReset, model_, &MarketListModel::reload);
  // Choosing another market can change showLimits, and with it the total column width, so the
  // columns follow the buttons.
  connect(l, &MarketLogic::buttonsChanged, this, [this] {
    refreshButtons();
    refreshColumns();
  });
  connect(l, &MarketLogic::scrollRequested, list_, &MarketListView::scrollToOffset);
  connect(l, &MarketLogic::focusRequested, list_, [this] { list_->setFocus(Qt::OtherFocusReason); });
  connect(l, &MarketLogic::dropDownRequested, this, &MarketPage::openDropDown);
  connect(l, &MarketLogic::themeChanged, this, &MarketPage::restyle);
  // Button titles are translated when set and cell texts are cached, so both are renewed here; the
  // header only needs a repaint.
  connect(l, &MarketLogic::languageChanged, this, [this] {
    refreshButtons();
    header_->update();
    model_->forgetTexts();
  });
}

// The number of buttons is fixed here; refreshButtons later updates these widgets and adds none.
void MarketPage::buildButtons() {
  for (int i = 0; i < logic_->state()->marketBtn.size(); ++i) {
    QDChooseMarketOptions options;
    options.size = QSize(MarketM::kButtonWidth, MarketM::kButtonHeight);
    auto* button = new QDChooseMarketBtn(options, this);
    button->setObjectName(QStringLiteral("marketButton%1").arg(i));
    buttons_.append(button);
  }
  refreshButtons();
}

void MarketPage::refreshButtons() {
  if (!logic_) return;
  const ThemeColors& colors = ThemeColors::current();
  const QList<BtnInfo>& infos = logic_->state()->marketBtn;
  // Bounded by both lists, so a differing number of state entries cannot index past either.
  for (int i = 0; i < buttons_.size() && i < infos.size(); ++i) {
    const BtnInfo& info = infos[i];
    QDChooseMarketOptions options;
    options.image = QStringLiteral("assets/pc/images/%1.png").arg(info.image);
    options.imageWidth = MarketM::kButtonIconWidth;
    options.title = Texts::tr(info.title);
    options.textColor = colors.textColumnTitle;
    options.selectedTextColor = colors.textPrimary;
    options.isSelected = info.isSelected;
    options.hasDropDown = info.hasDropDown;
    options.isDropDownOpen = info.isDropDownOpen;
    QPointer<MarketLogic> logic = logic_;
    // The index is captured by value, and the guarded pointer turns a tap after the controller is
    // gone into a no-op.
    options.onTap = [logic, i] {
      if (logic) logic->onChooseMarketDroDown(i);
    };
    buttons_[i]->setOptions(std::move(options));
  }
}

void MarketPage::refreshColumns() {
  // Without a controller the limit columns count as shown, which is also the default in
  // MarketState.
  const bool limits = logic_ ? logic_->state()->showLimits : true;
  header_->setShowLimits(limits);
  strip_->setShowLimits(limits);
  // The range is the part of the columns that does not fit: 1800 pixels of columns in a 1200 pixel
  // viewport give 0 to 600. A viewport wider than the columns gives 0, so nothing scrolls.
  horizontal_->setRange(0, qMax(0, MarketColumns::totalWidth(limits) - list_->viewport()->width()));
  horizontal_->setPageStep(list_->viewport()->width());
}

// Cells store colour roles instead of colours, so a repaint is enough for the rows and no text is
// laid out again.
void MarketPage::restyle() {
  refreshButtons();
  strip_->restyle();
  update();
  header_->update();
  list_->viewport()->update();
}

void MarketPage::openDropDown(int index) {
  if (!logic_ || index < 0 || index >= logic_->state()->marketBtn.size()) return;
  const ThemeColors& colors = ThemeColors::current();
  // Works on a copy, because the titles in the state are text keys and must stay untranslated for
  // the next opening.
  QList<BtnInfo> entries = logic_->state()->marketBtn[index].children;
  for (BtnInfo& e : entries) e.title = Texts::tr(e.title);
  QPointer<MarketLogic> logic = logic_;
  auto* list = new QDMarketDropDown(entries, {colors.surface, colors.menuSelected, colors.textPrimary},
                                    [logic, index](int entry) {
                                      // The pop-up is dismissed before the controller hears of the
                                      // choice.
                                      PopToastManager::instance().dismiss();
                                      if (logic) logic->onDropDownChosen(index, entry);
                                    });
  list->setObjectName(QStringLiteral("marketDropDown"));
  // Button 1 with 3 entries in a Chinese locale gives left 51 + 151 = 202, top 72, width 150 and
  // height 90.
  const QRect at = MarketM::dropDownRect(index, int(entries.size()), Texts::isChineseLocale());
  PopToastManager::instance().buildUI(list, this, at.x(), at.y(), at.height(), 0, 0, at.width(), [logic, index] {
    if (logic) logic->onDropDownDismissed(index);
  });
}

void MarketPage::resizeEvent(QResizeEvent*) {
  for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->move(i * MarketM::kButtonWidth, 0);
  header_->setGeometry(0, kHeaderTop, width(), MarketM::kHeaderHeight);
  // The strip is pinned to the bottom and the list fills what remains: at height 600 the strip
  // starts at 587 and the list is 587 - 71 = 516 high. qMax keeps a very short page from giving a
  // negative height.
  const int stripTop = height() - MarketM::kStripHeight;
  list_->setGeometry(0, kListTop, width(), qMax(0, stripTop - kListTop));
  strip_->setGeometry(0, stripTop, width(), MarketM::kStripHeight);
  // Must come last, since the scroll range depends on the viewport width that the list has just
  // received.
  refreshColumns();
}

// Fills the background, then the dividers at y = 32, 33 and 70; these are the gaps that kHeaderTop
// and kListTop leave between the child widgets.
void MarketPage::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  painter.fillRect(QRect(0, kFirstDivider, width(), MarketM::kDivider), colors.tabSelected);
  painter.fillRect(QRect(0, kFirstDivider + MarketM::kDivider, width(), MarketM::kDivider), colors.rowBorder);
  painter.fillRect(QRect(0, kHeaderTop + MarketM::kHeaderHeight, width(), MarketM::kDivider), colors.rowBorder);
}
