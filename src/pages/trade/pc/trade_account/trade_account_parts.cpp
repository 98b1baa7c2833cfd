/*
 * Draws the four parts of the account panel: header, account line, amount rows and notice. Each
 * takes the login type or the assets through a setter and keeps what it made of them until the
 * next call. The account line and the amount rows are painted by hand and cut long texts to fit;
 * the header and the notice use child widgets and hand clicks to the callbacks given at
 * construction. Texts are translated when set, not when painted, so a language change needs the
 * setters or restyle() to run again.
 */
#include "pages/trade/pc/trade_account/trade_account_parts.h"

#include "common/fixed_colors.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "customers/customer_config_manager.h"
#include "pages/main/main_state.h"
#include "pages/trade/pc/trade_page_metrics.h"
#include "utils/common/file_util.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/eliding.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kAccountTrailing = 15;
constexpr int kAccountBarGap = 8;
constexpr int kAccountTitlePx = 14;
constexpr int kAccountRefreshWidth = 20;
constexpr int kAccountRowHeight = 24;
constexpr int kAccountRowPx = 13;
constexpr int kAccountLabelGap = 8;  // between a label and its value
constexpr int kAccountGroupGap = 10;
constexpr int kAccountPictureSize = 100;
constexpr int kAccountButtonHeight = 26;
constexpr int kAccountOpenButtonWidth = 100;
constexpr int kAccountLoginButtonWidth = 110;
constexpr int kAccountButtonInset = 8;  // least room each side of a long button text
constexpr QRgb kAccountStateGrey = FixedColors::kEmptyResultText;

// Built anew on each call because the title is translated; the constructor and restyle() both use
// it.
BtnInfo accountRefreshLook() {
  BtnInfo info;
  info.title = Texts::tr(QStringLiteral("刷新"));
  info.image = QStringLiteral("assets/pc/images/list_icon_refresh.png");
  info.hoverImage = QStringLiteral("assets/pc/images/list_icon_refresh_hover.png");
  return info;
}

ButtonStyles::Outlined accountButtonLook() {
  ButtonStyles::Outlined look;
  look.color = QColor::fromRgba(FixedColors::kAccentBright);
  look.fontPixels = 12;
  return look;
}

QString accountMoney(double value) { return QDUtils::formatMoney(value, 2); }

}  // namespace

TradeAccountRefresh::TradeAccountRefresh(std::function<void()> onRefresh, QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  // The left margin leaves room for the bar, which is no child widget but drawn in paintEvent().
  row->setContentsMargins(TradePageMetrics::kLeading + TradePageMetrics::kTitleBarWidth + kAccountBarGap, 0,
                          kAccountTrailing, 0);
  row->setSpacing(0);
  title_ = new QLabel(this);
  title_->setTextFormat(Qt::PlainText);
  title_->setFont(StyleText::pixelFont(kAccountTitlePx, true));
  row->addWidget(title_);
  row->addStretch(1);
  refresh_ = new QDIconButton(accountRefreshLook(), this);
  refresh_->setObjectName(QStringLiteral("accountRefresh"));
  refresh_->setFixedSize(kAccountRefreshWidth, kAccountRefreshWidth);
  connect(refresh_, &QAbstractButton::clicked, this, [onRefresh = std::move(onRefresh)] {
    if (onRefresh) onRefresh();
  });
  row->addWidget(refresh_);
  restyle();
}

void TradeAccountRefresh::setLoginType(StockLogin loginType) { refresh_->setVisible(loginType == kStockLoggedIn); }

void TradeAccountRefresh::restyle() {
  title_->setText(Texts::tr(QStringLiteral("账户")));
  title_->setStyleSheet(PlainStyles::textOverParent(ThemeColors::current().textPrimary));
  refresh_->setBtnInfo(accountRefreshLook());
}

void TradeAccountRefresh::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(QRect(TradePageMetrics::kLeading, (height() - TradePageMetrics::kTitleBarHeight) / 2,
                                TradePageMetrics::kTitleBarWidth, TradePageMetrics::kTitleBarHeight),
                          QColor::fromRgba(FixedColors::kAccentBright));
}

TradeInformationPage::TradeInformationPage(QWidget* parent) : QWidget(parent) { setFixedHeight(kHeight); }

// Splits the line into a neutral and a grey part, so that paintEvent() can colour them apart. An
// absent account number leaves the label alone, an absent user id shows as "--".
void TradeInformationPage::setState(StockLogin loginType, const MainState* main) {
  // The literals of the two states without a logged-in account are shown as they stand.
  if (loginType == kStockLoggedIn) {
    text_ = Texts::tr(QStringLiteral("证券账号")) + QLatin1Char(' ') +
            (main ? main->stockTradeAccount.accountNo.value_or(QString()) : QString());
    // A grey text left from an earlier state would otherwise follow the account number.
    stateText_.clear();
  } else if (loginType == kStockNotLoggedIn) {
    const std::optional<qint64> userId = main ? main->stockTradeAccount.userId : std::nullopt;
    text_ = Texts::tr(QStringLiteral("证券")) + QLatin1Char(' ') +
            (userId ? QString::number(*userId) : QStringLiteral("--"));
    stateText_ = Texts::tr(QStringLiteral("(未登录)"));
  } else {
    text_ = Texts::tr(QStringLiteral("证券"));
    stateText_ = Texts::tr(QStringLiteral("(未开户)"));
  }
  update();
}

void TradeInformationPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFont font = StyleText::pixelFont(kAccountTitlePx);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QRect box = rect().adjusted(TradePageMetrics::kLeading, 0, -kAccountTrailing, 0);
  // The grey part gets its room first and the neutral text is cut in the middle, which keeps both
  // ends of the number visible. In a box 200 wide with a grey text of 60, the neutral text has
  // 140.
  const QString shown = metrics.elidedText(text_, Qt::ElideMiddle, box.width() - metrics.horizontalAdvance(stateText_));
  painter.setPen(ThemeColors::current().textPrimary);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
  painter.setPen(QColor::fromRgba(kAccountStateGrey));
  // Starts where the text as cut ends, not where the full text would.
  painter.drawText(box.adjusted(metrics.horizontalAdvance(shown), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   stateText_);
}

TradeAccountShowPage::TradeAccountShowPage(QWidget* parent) : QWidget(parent) { Eliding::mark(this); }

// Rebuilds all rows from the units given and sets the height to fit them. Texts and value colours
// are fixed here, so a new language or theme shows in them after the next call.
void TradeAccountShowPage::setAssets(const UnitAssetInfo& wallet, const UnitAssetInfo& hkd, const UnitAssetInfo& cnh,
                                     const UnitAssetInfo& usd) {
  const ThemeColors& colors = ThemeColors::current();
  const QColor principal = QColor::fromRgba(FixedColors::kAccentBright);
  const QString currency = Texts::tr(QStringLiteral("币种"));
  rows_.clear();
  // The group titles are no keys of the text tables: they show as they stand.
  const auto group = [&](const QString& title, const QString& code, const QString& currentKey,
                         const QString& availableKey, const UnitAssetInfo& unit) {
    rows_.append({Texts::tr(title), currency + code, colors.textPrimary});
    rows_.append({Texts::tr(currentKey), accountMoney(unit.currentCash), principal});
    rows_.append({Texts::tr(availableKey), accountMoney(unit.fycash), colors.textSecondary, true});
  };
  const QString hkdCode = QStringLiteral("HKD");
  group(QStringLiteral("钱包账户"), hkdCode, QStringLiteral("总当前本金"), QStringLiteral("总可用本金"), wallet);
  group(QStringLiteral("HKD账户"), hkdCode, QStringLiteral("当前本金"), QStringLiteral("可用本金"), hkd);
  group(QStringLiteral("CNH账户"), QStringLiteral("CNH"), QStringLiteral("当前本金"), QStringLiteral("可用本金"), cnh);
  // A hidden USD account gets no rows at all, so the height shrinks with it.
  if (!CustomerConfigManager::customerConfig().hideUsdAccount())
    group(QStringLiteral("USD账户"), QStringLiteral("USD"), QStringLiteral("当前本金"), QStringLiteral("可用本金"),
          usd);
  // Three rows of 24 and a gap of 10 make 82 for a group: 246 for three groups, 328 with USD. The
  // sum counts the gap after the last group too.
  int height = 0;
  for (const Row& row : rows_) height += kAccountRowHeight + (row.gapAfter ? kAccountGroupGap : 0);
  setFixedHeight(height);
  update();
}

QRect TradeAccountShowPage::rowBox(int top) const {
  return QRect(TradePageMetrics::kLeading, top, width() - TradePageMetrics::kLeading - kAccountTrailing,
               kAccountRowHeight);
}

// The value's width and a gap of 8 come off first: in a box of 200 with a value of 120, the label
// gets 72. Where the value alone fills the box, the room is held at 0 rather than negative.
// Painting and tooltip both ask here, so they agree on what is cut.
QString TradeAccountShowPage::shownLabel(const QFontMetrics& metrics, const Row& row, const QRect& box) {
  const int room = box.width() - metrics.horizontalAdvance(row.right) - kAccountLabelGap;
  return metrics.elidedText(row.left, Qt::ElideRight, std::max(0, room));
}

// Walks the rows as paintEvent() does to find the one under the pointer, and offers the full label
// only if the painted one was cut. Events other than tooltips go to the base class.
bool TradeAccountShowPage::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  // Must be the font paintEvent() uses, or the cut test would disagree with the picture.
  const QFontMetrics metrics(StyleText::pixelFont(kAccountRowPx));
  int top = 0;
  for (const Row& row : rows_) {
    const QRect box = rowBox(top);
    if (box.contains(help->pos()) && shownLabel(metrics, row, box) != row.left) {
      Eliding::showWholeText(*help, row.left, this);
      return true;
    }
    top += kAccountRowHeight + (row.gapAfter ? kAccountGroupGap : 0);
  }
  // No cut label at this spot: an empty text is handed on, and the event still counts as handled.
  Eliding::showWholeText(*help, QString(), this);
  return true;
}

void TradeAccountShowPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFont font = StyleText::pixelFont(kAccountRowPx);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QColor neutral = ThemeColors::current().textPrimary;
  int top = 0;
  for (const Row& row : rows_) {
    const QRect box = rowBox(top);
    painter.setPen(neutral);
    // The value shows whole; a label without room beside it is cut.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shownLabel(metrics, row, box));
    painter.setPen(row.rightColor);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, row.right);
    // Has to step as event() and the height sum in setAssets() do; a change in one alone shifts
    // rows against their tooltips or cuts off the last ones.
    top += kAccountRowHeight + (row.gapAfter ? kAccountGroupGap : 0);
  }
}

TradeLoginPage::TradeLoginPage(std::function<void()> onOpenAccount, std::function<void()> onLogin, QWidget* parent)
    : QWidget(parent) {
  setFixedHeight(kHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addStretch(1);
  picture_ = new QLabel(this);
  picture_->setFixedSize(kAccountPictureSize, kAccountPictureSize);
  picture_->setScaledContents(true);
  column->addWidget(picture_, 0, Qt::AlignHCenter);
  line_ = new QLabel(this);
  line_->setTextFormat(Qt::PlainText);
  line_->setFont(StyleText::pixelFont(12));
  line_->setStyleSheet(PlainStyles::textOverParent(QColor::fromRgba(kAccountStateGrey)));
  column->addWidget(line_, 0, Qt::AlignHCenter);
  button_ = new QPushButton(this);
  button_->setObjectName(QStringLiteral("accountButton"));
  button_->setFixedHeight(kAccountButtonHeight);
  button_->setCursor(Qt::PointingHandCursor);
  button_->setStyleSheet(ButtonStyles::outlined(accountButtonLook()));
  column->addWidget(button_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  // One button serves both cases: the type is read at the click, not when connected. Any type but
  // kStockNotLoggedIn leads to the account opening.
  connect(button_, &QPushButton::clicked, this,
          [this, onOpenAccount = std::move(onOpenAccount), onLogin = std::move(onLogin)] {
            if (loginType_ == kStockNotLoggedIn) {
              if (onLogin) onLogin();
            } else if (onOpenAccount) {
              onOpenAccount();
            }
          });
  setLoginType(kNoStockAccount);
}

// Chooses picture, line and button text together so that they match the type the click handler
// reads. The constructor calls it last, because it needs all three widgets.
void TradeLoginPage::setLoginType(StockLogin loginType) {
  loginType_ = loginType;
  const bool enabled = loginType == kStockNotLoggedIn;
  // Until the customer configuration is initialised, a fixed folder takes the place of its picture
  // folder.
  pictureFile_ = (CustomerConfigManager::isInitialized() ? CustomerConfigManager::customerConfig().pictureFolder()
                                                         : QStringLiteral("assets/pc/")) +
                 (enabled ? QStringLiteral("defaultpage_signin@2x.png") : QStringLiteral("defaultpage_land@2x.png"));
  picture_->setPixmap(QPixmap(FileUtil::assetPath(pictureFile_)));
  line_->setText(
      Texts::tr(enabled ? QStringLiteral("登录交易账户后查看详情") : QStringLiteral("你当前未开通交易账户")));
  button_->setText(Texts::tr(enabled ? QStringLiteral("登录交易账户") : QStringLiteral("前往开户")));
  // The design width, or the text's where a translation is longer.
  const int designWidth = enabled ? kAccountLoginButtonWidth : kAccountOpenButtonWidth;
  button_->ensurePolished();  // the style sheet's font
  // With 8 to spare on each side, a login text 80 wide needs 96 and keeps the design's 110; one
  // 130 wide gets 146.
  button_->setFixedWidth(
      qMax(designWidth, button_->fontMetrics().horizontalAdvance(button_->text()) + 2 * kAccountButtonInset));
}

// Setting the same type again translates the texts, loads the picture anew and fits the button's
// width to its new text.
void TradeLoginPage::restyle() { setLoginType(loginType_); }
