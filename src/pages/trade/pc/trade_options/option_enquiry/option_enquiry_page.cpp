/*
 * Builds the request-for-quote form and keeps it in step with the controller's state. The first
 * show finds or creates the controller and calls build(), which makes the widgets; a change of
 * theme or language runs build() again. Input goes to the controller's methods or straight into
 * its text controllers. It comes back in two ways: mirror() carries text, and refresh() carries
 * ticks, units, the exercise choice and the buttons' visibility whenever the controller asks for
 * an update. The entries live in the state, so the widgets can be replaced without losing them.
 */
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_page.h"

#include "common/qd_theme_image.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_options/widget/choose_button_page.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "pages/trade/pc/trade_stock/trade_widget/focus_node_binding.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "router/controller_registry.h"
#include "utils/common/file_util.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/style/palette_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// A field title's width: the form's own, or what a longer translation needs
// so that it is not cut.
int titleWidth(const QString& key, int least) {
  return OptionFormLook::fittedWidth(key, least, OptionFormLook::kTitleRoom);
}

// Keeps `field` showing `text`'s content while the text changes elsewhere.
void mirror(TextController* text, MyAlertFieldPage* field) {
  // A rebuilt field starts from the text kept in the state, so what was typed survives a change of
  // theme or language.
  field->field()->setText(text->text());
  // The field is the connection's context, so the connection ends when build() deletes the field,
  // while the text controller lives on.
  QObject::connect(text, &TextController::textChanged, field, [field](const QString& t) {
    // Typed text comes back here by way of the field's onChanged and the text controller; the
    // comparison stops that echo from setting the same text again.
    if (t != field->field()->text()) field->field()->setText(t);
  });
}

}  // namespace

OptionEnquiryPage::OptionEnquiryPage(int owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setFocusPolicy(Qt::ClickFocus);
}

void OptionEnquiryPage::ensureBuilt() {
  // Runs on each show, so a live controller means the form is already built and the connections
  // below must not be made twice.
  if (logic_) return;
  // Built when the option tab first shows: from then on the trade page's
  // picks reach the form.
  logic_ = ControllerRegistry::find<OptionEnquiryLogic>();
  if (!logic_) {
    ControllerRegistry::OwnerScope scope(owner_);
    logic_ = ControllerRegistry::put(new OptionEnquiryLogic());
  }
  // The page is bound once, here, while the field nodes are bound again in build() to each new set
  // of fields.
  FocusNodeBinding::bind(this, &logic_->state()->pageFocusNode);
  build();
  connect(logic_, &QDLogic::updateRequested, this, [this] { refresh(); });
  // Titles, hints and colours are taken while the widgets are made, so refresh() alone could not
  // change them.
  DisplayChanges::onThemeOrLanguage(this, [this] { build(); });
}

void OptionEnquiryPage::build() {
  if (!logic_) return;
  OptionEnquiryLogic* logic = logic_;
  OptionEnquiryState& s = *logic->state();
  PaletteColors::set(this, QPalette::Window, ThemeColors::current().background);
  setAutoFillBackground(true);
  // Deletes the old widgets with their children; on the first run the pointer is null and nothing
  // happens. The chip lists must be emptied with it, because buildGroup() appends to them and
  // refresh() walks them: otherwise dangling pointers would stand ahead of the new chips.
  delete content_;
  chips_[0].clear();
  chips_[1].clear();
  content_ = new QWidget(this);
  // The outer layout belongs to the page and outlives content_, so only the first run creates it.
  if (!layout()) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
  }
  layout()->addWidget(content_);

  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(kInset, 12, kInset, 12);
  column->setSpacing(12);

  // Underlying and notional.
  auto* first = new QHBoxLayout;
  first->setSpacing(0);
  SplashState* splash = logic->services().splash ? logic->services().splash() : nullptr;
  SearchCodePopView::Params params;
  params.universe = splash ? &splash->stockListMaps : nullptr;
  params.text = &s.stockController;
  params.focus = &s.searchFocusNode;
  params.suffix = s.selectedCode;
  params.showSuffix = s.isStockChosen;
  params.label = Texts::tr(QStringLiteral("标的"));
  params.labelWidth = titleWidth(QStringLiteral("标的"), kLabelWidth);
  params.gap = 0;
  params.fieldWidth = kSearchWidth;
  params.onList =
      QDLogic::forward(logic, [](OptionEnquiryLogic* l, const QList<StockRef>& list) { l->setSearchResults(list); });
  params.onSelect =
      QDLogic::forward(logic, [](OptionEnquiryLogic* l, const StockRef& stock) { l->getStockData(stock); });
  params.onChanged = QDLogic::forward(logic, [](OptionEnquiryLogic* l) { l->codeAndNameChange(); });
  search_ = new SearchCodePopView(params, content_);
  first->addWidget(search_);
  first->addStretch(1);
  MyAlertFieldOptions principal =
      OptionFormLook::field(QStringLiteral("名义本金"), titleWidth(QStringLiteral("名义本金"), kLabelWidth),
                            kPrincipalWidth, QStringLiteral("请输入"));
  principal.isNumber = true;
  principal.allowDecimal = false;
  principal.maxLength = 20;
  principal.showSuffix = true;
  principal.suffixText = OptionEnquiryLogic::principalUnitOf(s.principalCurrency);
  principal.suffixWidth = kUnitWidth;
  // Unlike the remark and the custom entries, the notional goes through a controller method;
  // whatever text that leaves in principalController reaches the field through mirror().
  principal.onChanged = QDLogic::forward(logic, [](OptionEnquiryLogic* l, const QString& t) { l->principalChange(t); });
  principal_ = new MyAlertFieldPage(principal, content_);
  mirror(&s.principalController, principal_);
  FocusNodeBinding::bind(principal_->field(), &s.principalFocusNode);
  first->addWidget(principal_);
  column->addLayout(first);

  // The two choice groups side by side.
  auto* groups = new QHBoxLayout;
  groups->setSpacing(0);
  groups->addWidget(buildGroup(OptionEnquiryState::kStructs, content_), 0, Qt::AlignTop);
  groups->addWidget(buildGroup(OptionEnquiryState::kPeriods, content_), 0, Qt::AlignTop);
  groups->addStretch(1);
  column->addLayout(groups);

  // Exercise, style and direction.
  auto* terms = new QHBoxLayout;
  terms->setSpacing(0);
  // Kept in a member because showExerciseChoices() passes the same width to the pop-up later.
  exerciseTitleWidth_ = titleWidth(QStringLiteral("可行权日"), kLabelWidth);
  exercise_ = new MyAlertButtonPage(OptionFormLook::chooser(QStringLiteral("可行权日"), exerciseTitleWidth_,
                                                            kExerciseWidth, s.exerciseList.value(s.exerciseIndex)),
                                    content_);
  exercise_->box()->setOnTap([this] { showExerciseChoices(); });
  terms->addWidget(exercise_);
  terms->addSpacing(24);
  // Style and direction are plain labels with one value each; no field of the state stands behind
  // them.
  const std::pair<const char*, const char*> fixed[] = {{"风格", "欧式"}, {"方向", "看涨"}};
  for (const auto& [title, value] : fixed) {
    terms->addWidget(OptionFormLook::label(Texts::tr(QString::fromUtf8(title)), content_));
    terms->addSpacing(12);
    terms->addWidget(OptionFormLook::label(Texts::tr(QString::fromUtf8(value)), content_));
    terms->addSpacing(24);
  }
  terms->addStretch(1);
  column->addLayout(terms);

  MyAlertFieldOptions remark =
      OptionFormLook::field(QStringLiteral("备注"), kLabelWidth, kRemarkWidth, QStringLiteral("选填"));
  remark.maxLength = 100;
  // Holds a bare pointer into the controller's state, so the state must live as long as the field
  // can report a change.
  remark.onChanged = [text = &s.remarkController](const QString& t) { text->setText(t); };
  remark_ = new MyAlertFieldPage(remark, content_);
  mirror(&s.remarkController, remark_);
  FocusNodeBinding::bind(remark_->field(), &s.remarkFocusNode);
  column->addWidget(remark_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  submit_ = new RuvoButtonPage(OptionFormLook::filledButton(QStringLiteral("提交"), kButtonWidth), content_);
  reset_ = new RuvoButtonPage(OptionFormLook::outlinedButton(QStringLiteral("重置"), kButtonWidth), content_);
  connect(submit_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](OptionEnquiryLogic* l) { l->commit(); }));
  connect(reset_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](OptionEnquiryLogic* l) { l->reset(); }));
  buttons->addWidget(submit_);
  buttons->addSpacing(kButtonGap);
  buttons->addWidget(reset_);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(1);
  // The chips are made unticked and the custom ticks without an image, so the new widgets need
  // this pass to show the state.
  refresh();
}

// Makes one choice group: title, preset chips, and a custom row of tick and number field. The
// group number indexes chips_, customTick_ and custom_ and goes to the controller with a tap,
// which lets structures and periods share this code.
QWidget* OptionEnquiryPage::buildGroup(int group, QWidget* parent) {
  OptionEnquiryLogic* logic = logic_;
  OptionEnquiryState& s = *logic->state();
  const bool structs = group == OptionEnquiryState::kStructs;
  auto* box = new QWidget(parent);
  box->setFixedWidth(kColumnWidth);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(OptionFormLook::label(Texts::tr(structs ? QStringLiteral("结构") : QStringLiteral("期限")), box));
  head->addWidget(OptionFormLook::label(Texts::tr(QStringLiteral("最多可选择三项")), box, true, 12));
  head->addStretch(1);
  column->addLayout(head);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(0);
  const QStringList& presets = structs ? s.structList : s.periodList;
  for (int i = 0; i < presets.size(); ++i) {
    auto* chip = new ChooseButtonPage(
        presets[i], false,
        QDLogic::forward(logic, [group, i](OptionEnquiryLogic* l) { l->reloadSelectStatus(group, i); }), box);
    chips_[group] << chip;
    // Two chips to a row: index 5 lands in row 2, column 1, so eight structures fill four rows and
    // six periods three.
    grid->addWidget(chip, i / 2, i % 2);
  }
  // Column 1 keeps at least a chip's width and the empty column 2 takes the spare space, which
  // holds the chips to the left.
  grid->setColumnMinimumWidth(1, ChooseButtonPage::kWidth);
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);

  auto* customRow = new QHBoxLayout;
  customRow->setSpacing(ChooseButtonPage::kGap);
  auto* tick = new QLabel(box);
  tick->setFixedSize(kTickSize, kTickSize);
  tick->setScaledContents(true);
  tick->setCursor(Qt::PointingHandCursor);
  // A QLabel has no click signal, so its presses are caught in eventFilter().
  tick->installEventFilter(this);
  customTick_[group] = tick;
  customRow->addWidget(tick);
  const int customWidth = Texts::isChineseLocale() ? kCustomWidth : kCustomWidthOther;
  MyAlertFieldOptions custom = OptionFormLook::field(QString(), 0, customWidth, QStringLiteral("请输入"));
  custom.isNumber = true;
  custom.allowDecimal = false;
  custom.maxLength = structs ? 3 : 2;
  custom.showSuffix = true;
  custom.suffixText = structs ? QStringLiteral("%") : QStringLiteral("M");
  custom.suffixWidth = 30;
  TextController* text = structs ? &s.structController : &s.periodController;
  custom.onChanged = [text](const QString& t) { text->setText(t); };
  custom_[group] = new MyAlertFieldPage(custom, box);
  mirror(text, custom_[group]);
  FocusNodeBinding::bind(custom_[group]->field(), structs ? &s.structFocusNode : &s.periodFocusNode);
  customRow->addWidget(custom_[group]);
  customRow->addStretch(1);
  column->addLayout(customRow);
  return box;
}

void OptionEnquiryPage::refresh() {
  if (!logic_ || !content_) return;
  const OptionEnquiryState& s = *logic_->state();
  search_->setSuffix(s.selectedCode, s.isStockChosen);
  if (principal_->suffix()) principal_->suffix()->setText(OptionEnquiryLogic::principalUnitOf(s.principalCurrency));
  const QList<bool>* ticks[2] = {&s.structSelectList, &s.periodSelectList};
  const bool custom[2] = {s.isStructCustom, s.isPeriodCustom};
  for (int group = 0; group < 2; ++group) {
    // value(i) gives false past the end of the list, so a tick list shorter than the row of chips
    // leaves the rest unticked.
    for (int i = 0; i < chips_[group].size(); ++i) chips_[group][i]->setTicked(ticks[group]->value(i));
    const QString image = QDThemeImage::instance().configImage(custom[group] ? QStringLiteral("icon_select")
                                                                             : QStringLiteral("icon_unselect"));
    customTick_[group]->setPixmap(QPixmap(FileUtil::assetPath(image)));
    // Records the tick as a readable property too, since the pixmap does not tell which image it
    // came from.
    customTick_[group]->setProperty("ticked", custom[group]);
  }
  exercise_->setValue(s.exerciseList.value(s.exerciseIndex));
  // Both buttons stay hidden while organUserType is -1; after it changes, the next refresh shows
  // them.
  submit_->setVisible(s.showsButtons());
  reset_->setVisible(s.showsButtons());
}

void OptionEnquiryPage::showExerciseChoices() {
  if (!logic_) return;
  AlgoSelectPop::showBelow(exercise_, logic_->state()->exerciseList,
                           QDLogic::forward(logic_.data(), [](OptionEnquiryLogic* l, int i) { l->chooseExercise(i); }),
                           {exerciseTitleWidth_, OptionFormLook::kRowHeight, kExerciseWidth, kExercisePopHeight});
}

// Handles presses on the two custom ticks. Returning true ends the press here; passed on, it could
// reach mousePressEvent(), which takes the focus for the form.
bool OptionEnquiryPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && logic_) {
    for (int group = 0; group < 2; ++group) {
      if (watched == customTick_[group]) {
        logic_->reloadInputStatus(group);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OptionEnquiryPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside the fields moves the focus to the form itself.
  setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

// Building comes first, because ensureBuilt() sets logic_ and binds pageFocusNode, which the focus
// request below relies on.
void OptionEnquiryPage::showEvent(QShowEvent* event) {
  ensureBuilt();
  QWidget::showEvent(event);
  // Only the first show asks for the focus; a later one leaves it where it is.
  if (!focusedOnce_ && logic_) {
    focusedOnce_ = true;
    logic_->state()->pageFocusNode.requestFocus();
  }
}

// Out of line: the controller's type is only declared in the header.
OptionEnquiryLogic* OptionEnquiryPage::logic() const { return logic_; }
