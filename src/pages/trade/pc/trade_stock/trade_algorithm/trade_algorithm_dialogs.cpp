/*
 * Builds the dialogs of an algorithmic order: a read-only detail page and the two confirmations
 * for stopping it. The detail page turns the order into two columns of label and value, and
 * registers a controller under an owner id of its own, which it gives up when it is hidden, closed
 * or destroyed. The stop dialogs share one base that takes a title, a message and a callback; the
 * two subclasses supply only the texts and an object name. The callback does the actual stopping,
 * since nothing here sends a request.
 */
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_dialogs.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/confirm_once.h"
#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kBodyMargin = 20;
constexpr int kDetailFontPx = 14;
constexpr int kStopMessageMargin = 20;
constexpr int kDetailLabelGap = 6;

// Owners below the route stack's ids and the settings dialog's, one per dialog.
int nextDetailOwner() {
  // Counts down from the start value, so the first page gets -500001 and the next -500002.
  // Separate ids keep one page's release from closing the controller of another that is still
  // open.
  static int next = -500000;
  return --next;
}

// Shared by the detail rows and the stop message, so both get the same size and the same
// plain-text handling.
QLabel* detailLabel(const QString& text, QWidget* parent, const QColor& color) {
  auto* label = new QLabel(text, parent);
  // Server texts are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(kDetailFontPx);
  label->setFont(font);
  PaletteColors::set(label, QPalette::WindowText, color);
  return label;
}

// "key:" in the language in force; a table value that already ends in a colon keeps one.
QString labelText(const QString& key) {
  // The tables may end a label in either an ASCII or a full-width colon; both are cut before one
  // ASCII colon is added, so "编号" and "编号：" both come out as "编号:".
  QString text = Texts::tr(key).trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text + QLatin1Char(':');
}

}  // namespace

TradeAlgorithmDetailPage::TradeAlgorithmDetailPage(QWidget* window, const TradeAlgorithmDetail& order)
    : Dialog(window, Backdrop::IgnoreTaps), owner_(nextDetailOwner()) {
  setObjectName(QStringLiteral("TradeAlgorithmDetailPage"));
  {
    // A controller put while the scope is alive is filed under owner_, which is how release()
    // finds it later. The block ends the scope before the widgets are built.
    ControllerRegistry::OwnerScope scope(owner_);
    ControllerRegistry::put(new TradeAlgorithmDetailLogic());
  }
  const ThemeColors& colors = ThemeColors::current();
  panel()->setFixedWidth(kWidth);
  // The close button goes through getCancelDetail(), so the controller is released before the page
  // closes.
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("详情")), [this] { getCancelDetail(); }, panel());
  panelLayout()->addWidget(titleBar_);

  // A field the order lacks becomes an empty value, so its row still appears with the label alone;
  // a missing id shows as 0.
  const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
  // The first of each pair is the untranslated key. column() translates it for display but keeps
  // the key itself for the object name, the colour lookup and valueOf().
  QList<QPair<QString, QString>> left{
      {QStringLiteral("编号"), order.id ? QString::number(*order.id) : QStringLiteral("0")},
      {QStringLiteral("证券"), text(order.name) + QLatin1Char(' ') + text(order.code)},
      {QStringLiteral("下单类型"), Texts::serverWord(text(order.priceTypeName))},
      {QStringLiteral("股数"), order.num ? QDUtils::formatMoney(*order.num) : QString()},
      {QStringLiteral("结束时间"), text(order.endTime)},
  };
  QList<QPair<QString, QString>> right{
      {QStringLiteral("算法类型"), text(order.algoName)},
      {QStringLiteral("方向"), Texts::serverWord(text(order.tradeTypeName))},
      {QStringLiteral("价格"), text(order.price)},
      {QStringLiteral("开始时间"), text(order.startTime)},
  };
  // One row goes to each side, so the columns stay equally long: seven rows each without a
  // trigger, eight with one. These are added before the progress rows to stand between the times
  // and the progress.
  if (order.isTrigger()) {
    left.append({QStringLiteral("触发条件"), text(order.trigger_condition)});
    right.append({QStringLiteral("触发价格"), text(order.trigger_price)});
  }
  left.append(
      {{QStringLiteral("成交进度"), text(order.cengJiaoRate)}, {QStringLiteral("提交时间"), text(order.createTime)}});
  right.append({{QStringLiteral("委托进度"), text(order.weiTuoRate)},
                {QStringLiteral("状态"), Texts::serverWord(text(order.statusName))},
                {QStringLiteral("备注"), text(order.mark)}});
  // A buy in the rise colour of the theme, every other direction in green.
  const QColor side = order.tradeTypeName == QStringLiteral("买") ? colors.keys.COLOR_FB5B51_E14137
                                                                  : QColor::fromRgba(FixedColors::kOtherSide);
  auto* body = new QHBoxLayout();
  body->setContentsMargins(0, kBodyMargin, 0, kBodyMargin);
  body->setSpacing(0);
  body->addWidget(column(left, {}));
  // The left column was built first, and rows_ relies on that for its order: all left rows, then
  // all right ones.
  body->addWidget(column(right, {{QStringLiteral("方向"), side}}));
  panelLayout()->addLayout(body);
}

// Covers a page destroyed without having been hidden. After a normal close the release has already
// run, so it must do no harm to repeat it.
TradeAlgorithmDetailPage::~TradeAlgorithmDetailPage() { release(); }

// Builds one column as a widget of fixed width and records each row in rows_. A value takes its
// colour from valueColors by untranslated key, or the primary text colour when the key is not
// listed.
QWidget* TradeAlgorithmDetailPage::column(const QList<QPair<QString, QString>>& rows,
                                          const QHash<QString, QColor>& valueColors) {
  const ThemeColors& colors = ThemeColors::current();
  auto* box = new QWidget(panel());
  box->setFixedWidth(kColumnWidth);
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(kRowGap);
  for (const auto& [key, value] : rows) {
    auto* line = new QHBoxLayout();
    line->setSpacing(0);
    QLabel* label = detailLabel(labelText(key), box, colors.textSecondary);
    // The fixed width and right alignment line up the colons, so the values start at the same
    // place in every row.
    label->setFixedWidth(kLabelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* shown = detailLabel(value, box, valueColors.value(key, colors.textPrimary));
    // The name carries the untranslated key, so it stays the same in every language.
    shown->setObjectName(QStringLiteral("detail_") + key);
    // A long server text (the remark, a long name) takes more lines in the column, not its width.
    shown->setWordWrap(true);
    line->addWidget(label);
    line->addSpacing(kDetailLabelGap);
    line->addWidget(shown, 1);
    lines->addLayout(line);
    rows_.append({key, shown});
  }
  // Takes up the spare height, so the rows stay at the top when wrapped texts make the other
  // column taller.
  lines->addStretch(1);
  return box;
}

// Looks a row up by its untranslated key. The answer is null when the page has no such row, as for
// "触发价格" on an order without a trigger, so callers must test it.
QLabel* TradeAlgorithmDetailPage::valueOf(const QString& key) const {
  for (const Row& row : rows_)
    if (row.key == key) return row.value;
  return nullptr;
}

QStringList TradeAlgorithmDetailPage::labelKeys() const {
  QStringList keys;
  for (const Row& row : rows_) keys << row.key;
  return keys;
}

// Closing hides the page, so hideEvent() releases a second time; by then the owner has nothing
// left.
void TradeAlgorithmDetailPage::getCancelDetail() {
  release();
  close();
}

// Catches every way the page can go out of sight, not just its own close button.
void TradeAlgorithmDetailPage::hideEvent(QHideEvent* event) {
  Dialog::hideEvent(event);
  release();
}

// Closes what is registered under this page's id and leaves other owners alone. It can run several
// times for one page: on the close button, on hiding and on destruction.
void TradeAlgorithmDetailPage::release() { ControllerRegistry::closeOwnedBy(owner_); }

// Takes text keys rather than finished texts and translates them here, once, so an open dialog
// keeps the language it was built in.
TradeAlgorithmStopDialog::TradeAlgorithmStopDialog(QWidget* window, const QString& titleKey, const QString& messageKey,
                                                   std::function<void()> onConfirm)
    : Dialog(window, Backdrop::IgnoreTaps) {
  const ThemeColors& colors = ThemeColors::current();
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(titleKey), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  message_ = detailLabel(Texts::tr(messageKey), panel(), colors.textPrimary);
  message_->setObjectName(QStringLiteral("stopMessage"));
  // The panel has a fixed width, so a long message has to grow in height.
  message_->setWordWrap(true);
  auto* body = new QVBoxLayout();
  body->setContentsMargins(kStopMessageMargin, kStopMessageMargin, kStopMessageMargin, kStopMessageMargin);
  body->setSpacing(kStopMessageMargin);
  body->addWidget(message_);

  RuvoButtonPage::Look closeLook;
  closeLook.text = Texts::tr(QStringLiteral("关闭"));
  closeLook.backgroundColor = colors.keys.HASH_COLOR_34393F_AAADB3;
  closeLook.textColor = QColor::fromRgba(FixedColors::kTextOnDark);
  RuvoButtonPage::Look confirmLook;
  confirmLook.text = Texts::tr(QStringLiteral("确认"));
  confirmLook.backgroundColor = colors.keys.HASH_COLOR_F4B019_F2BE49;
  confirmLook.textColor = QColor::fromRgba(FixedColors::kTextOnAccent);
  close_ = new RuvoButtonPage(closeLook, panel());
  close_->setObjectName(QStringLiteral("stopClose"));
  confirm_ = new RuvoButtonPage(confirmLook, panel());
  confirm_->setObjectName(QStringLiteral("stopConfirm"));
  // Closing by this button or the title bar never runs onConfirm; only the confirm button does.
  connect(close_, &QPushButton::clicked, this, [this] { close(); });
  // The dialog closes before the callback runs, so anything the callback opens does not appear
  // along with this question. An empty callback is allowed and just closes the dialog.
  ConfirmOnce::connect(confirm_, [this, onConfirm = std::move(onConfirm)] {
    close();
    if (onConfirm) onConfirm();
  });
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(kButtonGap);
  // With an equal stretch before and after them, the two buttons stay centred.
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  body->addLayout(buttons);
  panelLayout()->addLayout(body);
}

// Asks before stopping an order while leaving its placed orders alone. The difference from the
// dialog below lies in the wording, so the caller must pass the callback that fits it.
TradeAlgorithmOver::TradeAlgorithmOver(QWidget* window, std::function<void()> onConfirm)
    : TradeAlgorithmStopDialog(window, QStringLiteral("终止"),
                               QStringLiteral("终止后,将停止新订单的委托,但已委托订单不撤销，确定要终止吗?"),
                               std::move(onConfirm)) {
  setObjectName(QStringLiteral("TradeAlgorithmOver"));
}

// Asks before stopping an order and also cancelling what is not yet filled; the cancelling too is
// left to onConfirm.
TradeOverAndRevocation::TradeOverAndRevocation(QWidget* window, std::function<void()> onConfirm)
    : TradeAlgorithmStopDialog(window, QStringLiteral("终止并撤单"),
                               QStringLiteral("终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?"),
                               std::move(onConfirm)) {
  setObjectName(QStringLiteral("TradeOverAndRevocation"));
}
