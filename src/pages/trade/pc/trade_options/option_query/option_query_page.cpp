/*
 * Builds the enquiry tab on its first show and then keeps its widgets in step with the
 * controller's state. Clicks in the bar, the choosers and the delegate's cells are forwarded to
 * the controller; its updateRequested signal brings the new values back into the bar, and the
 * model's signals bring the rows' expansion back into the tree. An order takes a round trip: the
 * delegate's click goes to the controller, whose orderRequested signal makes the page open the
 * dialog. The tree has to exist before the bar is built, because styling the bar also styles the
 * tree.
 */
#include "pages/trade/pc/trade_options/option_query/option_query_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/build_store/build_store_page.h"
#include "pages/trade/pc/trade_options/option_query/option_query_columns.h"
#include "pages/trade/pc/trade_options/option_query/option_query_delegate.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_model.h"
#include "pages/trade/pc/trade_options/widget/option_cell_text.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_options/widget/sideways_rows.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/controls/wrapping_row.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/style/eliding.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The column titles over the enquiry rows, scrolling sideways with them.
class OptionQueryHeader final : public QWidget {
 public:
  explicit OptionQueryHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(OptionQueryColumns::kRowHeight); }
  // Set after construction because SidewaysRows itself needs the finished header; until then rows_
  // is null.
  void follow(const SidewaysRows* rows) { rows_ = rows; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeColors& colors = ThemeColors::current();
    QPainter painter(this);
    painter.fillRect(rect(), colors.background);
    QFont font = painter.font();
    font.setPixelSize(OptionQueryDelegate::kFontSize);
    painter.setFont(font);
    painter.setPen(colors.textColumnTitle);
    const auto& columns = OptionQueryColumns::inquiryColumns();
    // The cells are laid out from the strip's title row, which keeps titles over their columns
    // while scrolling; without a strip the header's own rectangle serves.
    const QList<QRect> cells = OptionQueryColumns::inquiryCells(rows_ ? rows_->titleRow() : rect());
    for (int i = 0; i < cells.size(); ++i) {
      const QRect box = cells[i].adjusted(OptionQueryDelegate::kCellPadding, 0, -OptionQueryDelegate::kCellPadding, 0);
      // Translated while painting, so a language change needs no stored text renewed here, only a
      // repaint.
      OptionCellText::draw(&painter, box, Qt::AlignLeft, Texts::tr(QString::fromUtf8(columns[i].titleKey)));
    }
    painter.setPen(colors.divider);
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
  }

 private:
  const SidewaysRows* rows_ = nullptr;
};

}  // namespace

// The owner is noted at construction because the controller is created later, in ensureBuilt, when
// another owner may be current.
OptionQueryPage::OptionQueryPage(QWidget* parent) : QWidget(parent), owner_(ControllerRegistry::owner()) {
  // Lets Qt fill the page with the Window colour that restyleBar puts into its palette.
  setAutoFillBackground(true);
}

void OptionQueryPage::showEvent(QShowEvent* event) {
  // Built before the base handler runs, so the child widgets exist when the page appears.
  ensureBuilt();
  QWidget::showEvent(event);
}

void OptionQueryPage::ensureBuilt() {
  // A set logic_ doubles as the mark that the page is built, so later shows stop here.
  if (logic_) return;
  logic_ = ControllerRegistry::find<OptionQueryLogic>();
  if (!logic_) {
    // Makes the new controller belong to the owner noted in the constructor, not to whichever is
    // current at the first show.
    ControllerRegistry::OwnerScope scope(owner_);
    logic_ = ControllerRegistry::put(new OptionQueryLogic());
  }
  OptionQueryLogic* logic = logic_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new WrappingRow(kBarHeight, this);
  column->addWidget(bar_);
  auto* header = new OptionQueryHeader(this);
  header_ = header;
  column->addWidget(header_);

  model_ = new OptionQueryModel(logic, this);
  delegate_ = new OptionQueryDelegate(model_, this);
  tree_ = new QTreeView(this);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  tree_->setIndentation(0);
  // The user cannot expand rows through the tree; followExpansion does it from isExpand, and
  // setExpanded still works with this off.
  tree_->setItemsExpandable(false);
  tree_->setExpandsOnDoubleClick(false);
  // Spares the view measuring each row, but holds only while the delegate gives enquiries, item
  // headers and items the same height.
  tree_->setUniformRowHeights(true);
  tree_->setSelectionMode(QAbstractItemView::NoSelection);
  tree_->setFocusPolicy(Qt::NoFocus);
  tree_->setFrameShape(QFrame::NoFrame);
  // The remark, and a text too long for its cell even on two lines, is cut; it shows whole on hover.
  Eliding::markColumn(tree_, 0);
  // Without tracking, move events arrive only while a button is pressed, and hovering would go
  // unnoticed.
  tree_->setMouseTracking(true);
  tree_->setModel(model_);
  tree_->setItemDelegate(delegate_);
  column->addWidget(tree_, 1);
  // Every column readable: a lists area narrower than the columns need scrolls sideways.
  rows_ = new SidewaysRows(tree_, header_, OptionQueryColumns::kRowHeight, OptionQueryColumns::leastRowWidth);
  header->follow(rows_);

  // The controller is the context object of these four connections, so Qt drops them when it is
  // destroyed.
  connect(delegate_, &OptionQueryDelegate::expandClicked, logic,
          QDLogic::forward(logic, [](OptionQueryLogic* l, const InquiryRow& r) { l->chooseExpand(r); }));
  connect(delegate_, &OptionQueryDelegate::refreshClicked, logic,
          QDLogic::forward(logic, [](OptionQueryLogic* l, const InquiryRow& r) { l->reloadOneData(r); }));
  connect(delegate_, &OptionQueryDelegate::reEnquiryClicked, logic,
          QDLogic::forward(logic, [](OptionQueryLogic* l, const InquiryRow& r) { l->reEnquiry(r); }));
  connect(delegate_, &OptionQueryDelegate::orderClicked, logic,
          QDLogic::forward(logic, [](OptionQueryLogic* l, const InquiryInfo& item) { l->order(item); }));
  connect(logic, &OptionQueryLogic::orderRequested, this, [this](const InquiryInfo& item) { openOrder(item); });
  // Expansion follows the rows' flags after every change.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { followExpansion(); });
  // The view connected itself to the model in setModel, and slots run in connection order. It has
  // therefore handled a change before followExpansion calls setExpanded; connecting these ahead of
  // setModel would reverse that.
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { followExpansion(); });
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { followExpansion(); });
  connect(logic, &QDLogic::updateRequested, this, [this] { refreshBar(); });
  // Comes after the tree's creation, since buildBar ends in restyleBar, which sets the tree's
  // style sheet.
  buildBar();
  // A controller taken from the registry may already hold expanded rows, and no model signal
  // announces those.
  followExpansion();
  DisplayChanges::onThemeOrLanguage(this, [this] {
    restyleBar();
    rows_->refit();
    tree_->viewport()->update();
  });
}

namespace {

// The bar's buttons: "查询", "重置", "询价模板下载", "询价EXCEL导入", each at
// least as wide as given.
struct EnquiryBarButton {
  const char* key;
  // The least width; restyleBar widens the button where the translated text needs more.
  int width;
  // Null for the query button, whose click runs getData instead.
  void (OptionQueryLogic::*step)();
};
// The order decides which button buttons_[i] is, and the loops in buildBar and restyleBar count on
// four entries.
constexpr EnquiryBarButton kEnquiryBarButtons[] = {{"查询", 50, nullptr},
                                                   {"重置", 50, &OptionQueryLogic::reset},
                                                   {"询价模板下载", 110, &OptionQueryLogic::templateDownload},
                                                   {"询价EXCEL导入", 120, &OptionQueryLogic::excelImport}};

}  // namespace

void OptionQueryPage::buildBar() {
  OptionQueryLogic* logic = logic_;
  OptionQueryState& s = *logic->state();
  // Three parts, side by side where the lists area has room, else one under
  // another: the field, the two choosers, the buttons.
  QHBoxLayout* row = bar_->addRow(QMargins(10, 0, 0, 0), 10);
  // The field gets the state's own text controller, the same object refreshBar compares with.
  search_ = OptionFormLook::codeOrNameField(&s.codeOrNameController, bar_);
  row->addWidget(search_);
  row->addStretch(1);

  row = bar_->addRow(QMargins(10, 0, 0, 0), 10);
  // The value stays empty here; restyleBar fills it in, with the fitted title width, before
  // buildBar returns.
  status_ = new MyAlertButtonPage(
      OptionFormLook::chooser(QStringLiteral("状态"), statusTitleWidth_, kChooserWidth, QString()), bar_);
  status_->box()->setOnTap([this] { showStatusChoices(); });
  row->addWidget(status_);
  time_ = new MyAlertButtonPage(
      OptionFormLook::chooser(QStringLiteral("询价时间"), timeTitleWidth_, kChooserWidth, QString()), bar_);
  time_->box()->setOnTap([this] { showTimeChoices(); });
  row->addWidget(time_);
  row->addStretch(1);

  row = bar_->addRow(QMargins(10, 0, 10, 0), 10, 1);
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = new RuvoButtonPage(
        OptionFormLook::outlinedButton(QString::fromUtf8(kEnquiryBarButtons[i].key), kEnquiryBarButtons[i].width),
        bar_);
    // A local copy, so the lambda captures this button's step and not the loop variable.
    const auto step = kEnquiryBarButtons[i].step;
    connect(buttons_[i], &QPushButton::clicked, logic, QDLogic::forward(logic, [step](OptionQueryLogic* l) {
              if (step)
                (l->*step)();
              else
                l->getData();
            }));
    row->addWidget(buttons_[i]);
  }
  row->addStretch(1);
  restyleBar();
}

void OptionQueryPage::restyleBar() {
  const OptionQueryState& s = *logic_->state();
  const ThemeColors& colors = ThemeColors::current();
  PaletteColors::set(this, QPalette::Window, colors.background);
  tree_->setStyleSheet(PlainStyles::ground("QTreeView", colors.background));
  OptionFormLook::restyleCodeOrNameField(search_);

  // Measured before the looks are set, and kept in members because the pop-ups receive the same
  // widths.
  statusTitleWidth_ = OptionFormLook::fittedWidth(QStringLiteral("状态"), kStatusLabel, OptionFormLook::kTitleRoom);
  timeTitleWidth_ = OptionFormLook::fittedWidth(QStringLiteral("询价时间"), kTimeLabel, OptionFormLook::kTitleRoom);
  // value() gives an empty text for an index outside the list: statusIndex 2 shows "已回复", 5 would
  // show nothing.
  status_->setLook(OptionFormLook::chooser(QStringLiteral("状态"), statusTitleWidth_, kChooserWidth,
                                           Texts::tr(s.statusList.value(s.statusIndex))));
  time_->setLook(OptionFormLook::chooser(QStringLiteral("询价时间"), timeTitleWidth_, kChooserWidth,
                                         Texts::tr(s.timeList.value(s.timeIndex))));
  for (int i = 0; i < 4; ++i) {
    const QString key = QString::fromUtf8(kEnquiryBarButtons[i].key);
    buttons_[i]->setLook(OptionFormLook::outlinedButton(
        key, OptionFormLook::fittedWidth(key, kEnquiryBarButtons[i].width, OptionFormLook::kButtonRoom)));
  }
}

// Updates values only; widths and colours depend on theme and language and are left to restyleBar.
void OptionQueryPage::refreshBar() {
  if (!logic_) return;
  const OptionQueryState& s = *logic_->state();
  // Written only when different, because setText moves the cursor to the end and would disturb
  // someone typing.
  if (search_->field()->text() != s.codeOrNameController.text())
    search_->field()->setText(s.codeOrNameController.text());
  status_->setValue(Texts::tr(s.statusList.value(s.statusIndex)));
  time_->setValue(Texts::tr(s.timeList.value(s.timeIndex)));
}

// Walks the top-level rows only, as quote items have nothing beneath them to expand.
void OptionQueryPage::followExpansion() {
  for (int i = 0; i < model_->rowCount(); ++i) {
    const QModelIndex at = model_->index(i, 0);
    const InquiryRow row = model_->inquiryAt(at);
    // Touches only rows whose state differs, so a change to one enquiry does not re-expand the
    // others.
    if (row && tree_->isExpanded(at) != row->isExpand) tree_->setExpanded(at, row->isExpand);
  }
}

void OptionQueryPage::showStatusChoices() {
  if (!logic_) return;
  QStringList texts;
  for (const QString& key : logic_->state()->statusList) texts << key;
  // The chosen position goes to selectStatus unchanged, so the texts must keep the order of
  // statusList.
  AlgoSelectPop::showBelow(status_, texts,
                           QDLogic::forward(logic_.data(), [](OptionQueryLogic* l, int i) { l->selectStatus(i); }),
                           {statusTitleWidth_, OptionFormLook::kRowHeight, kPopWidth, kPopHeight});
}

void OptionQueryPage::showTimeChoices() {
  if (!logic_) return;
  AlgoSelectPop::showBelow(time_, logic_->state()->timeList,
                           QDLogic::forward(logic_.data(), [](OptionQueryLogic* l, int i) { l->selectTime(i); }),
                           {timeTitleWidth_, OptionFormLook::kRowHeight, kPopWidth, kPopHeight});
}

void OptionQueryPage::openOrder(const InquiryInfo& item) { BuildStorePage::open(window(), item); }

// Out of line: the controller's type is only declared in the header.
OptionQueryLogic* OptionQueryPage::logic() const { return logic_; }
