/*
 * Drives the option enquiry form: choosing a security, ticking structures and periods, checking
 * the entries and sending the enquiry. The entries live in one shared state object, which the
 * methods change and then announce with update(). A choice by click, by Enter or by repeating an
 * old enquiry ends in configureStock, which fills in the dependent fields. commit asks for the
 * frozen status, runs refusal() and only then builds and sends request(). A successful send
 * empties the form through reset(), which reEnquiry also uses before refilling it.
 */
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/common/outcome_send.h"
#include "services/bean/common/base_response.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// Undoes the grouping commas of the principal field, so "1,050" is checked and sent as "1050".
QString withoutSeparators(QString text) { return text.remove(u','); }

// Whole-number text compared with a small bound without reading it into a
// number (the field takes up to 20 digits).
bool digitsBelow(const QString& digits, qint64 bound) {
  // Leading zeros are dropped first so that they do not count as length: "0099" becomes "99". One
  // digit is kept, so "000" ends as "0".
  QString stripped = digits;
  while (stripped.size() > 1 && stripped.startsWith(u'0')) stripped.remove(0, 1);
  // Eighteen digits still fit a qint64, so the conversion below cannot overflow. A longer number
  // is taken as above the bound, which therefore has to be a small one.
  if (stripped.size() > 18) return false;
  return stripped.toLongLong() < bound;
}

bool allDigits(const QString& text) {
  // Empty text is refused here, since all_of alone would accept it.
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The ticked presets in list order, then the custom value with its suffix.
QString joined(const QStringList& presets, const QList<bool>& ticks, bool custom, const QString& customText,
               QChar suffix) {
  QStringList pieces;
  // value(i) gives false past the end, so a tick list shorter than the presets reads as unticked.
  for (qsizetype i = 0; i < presets.size(); ++i)
    if (ticks.value(i)) pieces << presets[i];
  // A ticked custom entry without text adds no piece; refusal() reports that case separately.
  if (custom && !customText.isEmpty()) pieces << customText + suffix;
  return pieces.join(u'/');
}

}  // namespace

OptionEnquiryLogic::OptionEnquiryLogic(OptionServices services)
    : services_(std::move(services)), state_(std::make_unique<OptionEnquiryState>()) {}

OptionEnquiryLogic::~OptionEnquiryLogic() = default;

QString OptionEnquiryLogic::principalUnitOf(const QString& currency) {
  return Texts::tr(QStringLiteral("万")).trimmed() + u' ' + currency;
}

void OptionEnquiryLogic::onInit() {
  initUser();
  // Cancelled in onClose. The handler sees keys from the whole main window, so handleKey has to
  // check that this form has the focus.
  hotKeySubscription_ = MainNavigation::onKey(this, bound([this](const QKeyEvent& key) { handleKey(key); }));
  state_->principalCurrency = QStringLiteral("CNY");
  update();
}

void OptionEnquiryLogic::onClose() {
  beginClose();
  hotKeySubscription_.cancel();
}

void OptionEnquiryLogic::initUser() {
  // Without this service the organisation type keeps the value it has in the state.
  if (!services_.organUserType) return;
  services_.organUserType(this, bound([this](qint64 type) {
                            state_->organUserType = type;
                            update();
                          }));
}

// --- the underlying -----------------------------------------------------------

bool OptionEnquiryLogic::clickStock(const QString& innerCode) {
  SplashState* splash = services_.splash ? services_.splash() : nullptr;
  const StockRef stock = splash ? splash->stockListMaps.value(innerCode) : StockRef();
  // A security outside the universe takes nothing; the form stays as it is.
  if (!stock) return false;
  state_->selectedStock = stock;
  // Fills the form through configureStock, which looks the security up again and sets
  // selectedStock itself.
  getStockData(stock);
  return true;
}

void OptionEnquiryLogic::getStockData(const StockRef& stock) {
  if (!stock) return;
  configureStock(stock);
  if (services_.onStockClick) services_.onStockClick(stock);
}

void OptionEnquiryLogic::configureStock(const StockRef& stock) {
  SplashState* splash = services_.splash ? services_.splash() : nullptr;
  // The given entry may come from search results, so its innerCode is looked up and the universe's
  // own entry is kept as the selection. If it is not found, the form is left untouched.
  const StockRef universe = splash && stock ? splash->stockListMaps.value(stock->innerCode) : StockRef();
  if (!universe) return;
  OptionEnquiryState& s = *state_;
  s.selectedStock = universe;
  s.stockController.setText(stock->name);
  s.principalCurrency = stock->type == 3 ? QStringLiteral("CNY") : QStringLiteral("HKD");
  // Each choice of a security resets the principal to 100, so code that wants another amount must
  // set it afterwards, as reEnquiry does.
  s.principalController.setText(QStringLiteral("100"));
  s.isStockChosen = true;
  s.selectedCode = stock->code;
  update();
  blurSoon();
}

void OptionEnquiryLogic::blurSoon() {
  Seams::clock().singleShot(this, kBlurDelayMs, bound([this] { state_->searchFocusNode.unfocus(); }));
}

void OptionEnquiryLogic::codeAndNameChange() {
  // Typing in the field withdraws the choice but leaves selectedStock as it was; refusal()
  // therefore tests this flag as well as the pointer.
  state_->isStockChosen = false;
  update();
}

void OptionEnquiryLogic::setSearchResults(const QList<StockRef>& results) { state_->searchResults = results; }

void OptionEnquiryLogic::principalChange(const QString& text) {
  state_->principalController.setText(QDUtils::formatMoney(text));
}

// --- ticks ----------------------------------------------------------------------

void OptionEnquiryLogic::reloadSelectStatus(int group, int index, bool isCustom) {
  OptionEnquiryState& s = *state_;
  QList<bool>& ticks = group == OptionEnquiryState::kStructs ? s.structSelectList : s.periodSelectList;
  bool& custom = group == OptionEnquiryState::kStructs ? s.isStructCustom : s.isPeriodCustom;
  // The index matters for presets only; with isCustom it is ignored.
  if (!isCustom && (index < 0 || index >= ticks.size())) return;
  // The custom entry counts towards the same limit as the presets. With a limit of 3, two presets
  // and the custom entry leave no room for another tick, though any of the three can still be
  // taken off.
  const qsizetype n = ticks.count(true) + (custom ? 1 : 0);
  bool& entry = isCustom ? custom : ticks[index];
  // At the limit only an untick passes.
  if (n >= OptionEnquiryState::kMaxTicks && !entry) return;
  entry = !entry;
  update();
}

void OptionEnquiryLogic::chooseExercise(int index) {
  if (index < 0 || index >= state_->exerciseList.size()) return;
  state_->exerciseIndex = index;
  update();
}

QString OptionEnquiryLogic::getSelectStructString() const {
  const OptionEnquiryState& s = *state_;
  return joined(s.structList, s.structSelectList, s.isStructCustom, s.structController.text(), u'%');
}

QString OptionEnquiryLogic::getSelectDateString() const {
  const OptionEnquiryState& s = *state_;
  return joined(s.periodList, s.periodSelectList, s.isPeriodCustom, s.periodController.text(), u'M');
}

bool OptionEnquiryLogic::arrayDeleteRepeat(int group) const {
  // Works on the joined text, so a custom entry is compared in the form it would be sent in: a
  // custom 103 equals a ticked preset "103%". An empty selection splits into one empty piece and
  // has no repeat.
  const QStringList pieces =
      (group == OptionEnquiryState::kStructs ? getSelectStructString() : getSelectDateString()).split(u'/');
  for (qsizetype i = 0; i < pieces.size(); ++i)
    if (pieces.indexOf(pieces[i], i + 1) >= 0) return true;
  return false;
}

// --- submitting ---------------------------------------------------------------------

std::optional<QString> OptionEnquiryLogic::refusal() const {
  // The checks run in a fixed order and the first failure decides the message. The result is a
  // text key, which commit translates.
  const OptionEnquiryState& s = *state_;
  // Only a taken security is sent: text typed after taking one names nothing.
  if (s.stockController.text().isEmpty() || !s.isStockChosen || !s.selectedStock) return QStringLiteral("请选择股票");
  const QString principal = withoutSeparators(s.principalController.text());
  const qint64 minimum = CustomerConfigManager::customerConfig().minNominalPrincipal();
  // The amount is in units of 万, so a last digit of 0 makes it a multiple of 10万. With a minimum
  // of 100, "1050" passes while "1055" and "90" are refused. allDigits goes first because
  // digitsBelow expects nothing but digits.
  if (!allDigits(principal) || digitsBelow(principal, minimum) || !principal.endsWith(u'0'))
    return QStringLiteral("请输入大于100万且为10万倍数的数值");
  // Also catches a ticked custom entry that is empty when no preset is ticked; the empty check
  // below is reached when a preset is ticked too.
  if (getSelectStructString().isEmpty()) return QStringLiteral("请选择结构");
  if (s.isStructCustom) {
    const QString custom = s.structController.text();
    if (custom.isEmpty()) return QStringLiteral("输入的结构不能为空");
    const int value = custom.toInt();
    // Both ends are allowed. Text that is not a number converts to 0 and is refused here as well.
    if (value < 80 || value > 120) return QStringLiteral("结构范围在80%-120%之间");
  }
  if (getSelectDateString().isEmpty()) return QStringLiteral("请选择期限");
  if (s.isPeriodCustom) {
    const QString custom = s.periodController.text();
    if (custom.isEmpty()) return QStringLiteral("输入的期限不能为空");
    const int value = custom.toInt();
    if (value < 1 || value > 24) return QStringLiteral("仅能填写1-24的整数！");
  }
  // Comes after the range checks, so the custom values compared here are present and within their
  // limits.
  if (arrayDeleteRepeat(OptionEnquiryState::kStructs)) return QStringLiteral("输入的结构重复!");
  if (arrayDeleteRepeat(OptionEnquiryState::kPeriods)) return QStringLiteral("输入的期限重复!");
  return std::nullopt;
}

ReqSubmitInquiry OptionEnquiryLogic::request() const {
  const OptionEnquiryState& s = *state_;
  ReqSubmitInquiry r;
  r.commodityId = s.selectedStock ? QString::number(s.selectedStock->id) : QStringLiteral("0");
  r.principal = withoutSeparators(s.principalController.text());
  r.structs = getSelectStructString();
  r.timeLimit = getSelectDateString();
  r.optionStyle = QStringLiteral("2");
  r.optionCate = QStringLiteral("1");
  // The first choice, "T+5", is sent as "5" and any other as "1", so the order of exerciseList
  // matters to this line.
  r.exerciseDate = s.exerciseIndex == 0 ? QStringLiteral("5") : QStringLiteral("1");
  r.remark = s.remarkController.text();
  return r;
}

void OptionEnquiryLogic::commit() {
  if (sending_ || !services_.isFrozen) return;
  services_.isFrozen(this, bound([this](bool frozen) {
                       // Tested again because a second commit may have started while both waited
                       // for the frozen answer; the first to get here sends.
                       if (sending_) return;
                       if (frozen) {
                         if (services_.showFreezeTips) services_.showFreezeTips();
                         return;
                       }
                       if (const std::optional<QString> refused = refusal()) {
                         Seams::toast().toast(Texts::tr(*refused));
                         return;
                       }
                       // Set only after the form has passed, so a refused form can be corrected
                       // and sent again.
                       sending_ = true;
                       // The callback clears sending_ for outcomes other than success, which
                       // clears it itself below.
                       const OutcomeSend outcome(this, RecordPlace::kEnquiries, [this] { sending_ = false; });
                       // The request is built now and captured by value, so edits made during the
                       // wait do not alter what is sent.
                       outcome.send([this, r = request(), outcome](OutcomeSend::Unanswered unknown) {
                         services_.submitInquiry(this, r, bound([this](const BaseResponse&) {
                                                   sending_ = false;
                                                   Seams::toast().toast(Texts::tr(QStringLiteral("询价已提交!")));
                                                   TradeChanges::announce(TradeChanges::Signal::kSuccessInquiryOption);
                                                   reset();
                                                 }),
                                                 outcome.refused(), std::move(unknown));
                       });
                     }));
}

void OptionEnquiryLogic::reset() {
  // selectedStock is not cleared; the emptied text and isStockChosen = false are what stop it from
  // being sent.
  OptionEnquiryState& s = *state_;
  std::fill(s.structSelectList.begin(), s.structSelectList.end(), false);
  std::fill(s.periodSelectList.begin(), s.periodSelectList.end(), false);
  for (TextController* text :
       {&s.stockController, &s.principalController, &s.structController, &s.periodController, &s.remarkController})
    text->clear();
  s.isStockChosen = false;
  s.isStructCustom = false;
  s.isPeriodCustom = false;
  s.principalCurrency = QStringLiteral("CNY");
  s.exerciseIndex = 0;
  update();
  blurSoon();
}

void OptionEnquiryLogic::reEnquiry(const InquiryInfo& inquiry) {
  // Clears earlier ticks and custom texts first, since the refill below only adds to them.
  reset();
  OptionEnquiryState& s = *state_;
  s.stockController.setText(inquiry.stockName);
  s.selectedCode = inquiry.stockCode;
  s.isStockChosen = true;
  s.principalCurrency = inquiry.cny;
  s.remarkController.setText(inquiry.remark);
  // An exercise day that is neither choice keeps "T+5".
  s.exerciseIndex = std::max<qsizetype>(0, s.exerciseList.indexOf(inquiry.exerciseDate));
  // Reverses joined(): a piece found among the presets sets its tick, any other becomes the custom
  // value without its suffix. If "103%" is no preset, "103" goes into the custom field. With
  // several unknown pieces the last one remains. The tick list must be as long as the presets,
  // because it is indexed directly.
  auto refill = [](const QString& joinedText, const QStringList& presets, QList<bool>& ticks, bool& custom,
                   TextController& customText, QChar suffix) {
    for (const QString& piece : joinedText.split(u'/', Qt::SkipEmptyParts)) {
      const qsizetype at = presets.indexOf(piece);
      if (at >= 0) {
        ticks[at] = true;
      } else {
        custom = true;
        customText.setText(QString(piece).remove(suffix));
      }
    }
  };
  refill(inquiry.structs, s.structList, s.structSelectList, s.isStructCustom, s.structController, u'%');
  refill(inquiry.timeLimit, s.periodList, s.periodSelectList, s.isPeriodCustom, s.periodController, u'M');
  // An underlying that left the universe is shown but not taken: the
  // submit asks for a security instead of sending another one's id.
  if (!clickStock(inquiry.innerCode)) s.isStockChosen = false;
  if (services_.clickOptionList) services_.clickOptionList(inquiry.innerCode);
  // Has to follow clickStock, which puts 100 into this field when it finds the security.
  s.principalController.setText(QDUtils::formatMoney(inquiry.principal));
  update();
}

// --- keys ---------------------------------------------------------------------------

void OptionEnquiryLogic::handleKey(const QKeyEvent& event) {
  // The main Enter key only; the keypad's Enter is Qt::Key_Enter.
  if (event.type() != QEvent::KeyPress || event.key() != Qt::Key_Return || !state_->formHasFocus()) return;
  enterKeyBoard();
}

void OptionEnquiryLogic::enterKeyBoard() {
  // Takes the first result as last stored by setSearchResults, and only while the search field
  // itself has the focus; elsewhere in the form Enter does nothing.
  if (state_->searchFocusNode.hasFocus() && !state_->searchResults.isEmpty())
    getStockData(state_->searchResults.first());
}
