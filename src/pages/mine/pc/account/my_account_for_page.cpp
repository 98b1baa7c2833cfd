/*
 * Switches between an invitation to open an account and a card with the user's details, by the
 * login type in MainState. The constructor builds both pages once; refreshUser() and
 * refreshWallet() later only change their content, each for its own part of the state. The refresh
 * calls return a number of changes, taken from helpers that write a text only if it differs.
 * restyle() sets the colours and also the translated captions.
 */
#include "pages/mine/pc/account/my_account_for_page.h"

#include "pages/main/main_state.h"
#include "pages/mine/pc/account/no_account_box.h"
#include "pages/mine/pc/account/wallet_cells.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The card's frame: a 1-pixel rounded border in the line colour.
class CardFrame final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The half-pixel inset keeps the 1-pixel line inside the widget: at a width of 200 the path runs
  // from 0.5 to 199.5. The colour is read at each paint, so update() is enough after a theme
  // change.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(MineColors::current().divider);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), MineMetrics::kCardRadius,
                            MineMetrics::kCardRadius);
  }
};

// Fits the image into a square of the given side and keeps its proportions: with side 20, a 40 by
// 20 image becomes 20 by 10.
QPixmap picture(const QString& path, int side) {
  return QPixmap(FileUtil::assetPath(path)).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

MyAccountForPage::MyAccountForPage(std::function<void()> onOpenAccount, QWidget* parent) : QWidget(parent) {
  using namespace MineMetrics;
  stack_ = new QStackedLayout(this);
  auto* noAccountHolder = new QWidget(this);
  auto* holderRow = new QHBoxLayout(noAccountHolder);
  holderRow->setContentsMargins(kNoAccountMargin, 0, 0, 0);
  noAccount_ = new NoAccountBox(std::move(onOpenAccount), noAccountHolder);
  holderRow->addWidget(noAccount_, 0, Qt::AlignLeft | Qt::AlignTop);
  holderRow->addStretch(1);
  // The order of these two calls matters: showsNoAccount() and refreshUser() rely on the
  // invitation being page 0 and the card page 1.
  stack_->addWidget(noAccountHolder);
  stack_->addWidget(buildCard());
  // Comes last because it touches widgets of both pages; it also gives the captions their first
  // text.
  restyle();
}

QWidget* MyAccountForPage::buildCard() {
  using namespace MineMetrics;
  auto* holder = new QWidget(this);
  auto* margins = new QVBoxLayout(holder);
  margins->setContentsMargins(kCardMargin, 0, kCardMargin, 0);
  card_ = new CardFrame(holder);
  margins->addWidget(card_);
  auto* row = new QHBoxLayout(card_);
  row->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
  row->setSpacing(0);
  logo_ = new QLabel(card_);
  logo_->setFixedSize(kCardLogo, kCardLogo);
  logo_->setPixmap(picture(BaseDialogTitleBar::logoPath(), kCardLogo));
  row->addWidget(logo_, 0, Qt::AlignTop);
  row->addSpacing(kCardLogoGap);
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  row->addLayout(column, 1);

  auto* line = new QHBoxLayout();
  line->setSpacing(0);
  name_ = MineWidgets::label(QString(), kNamePx, QColor(), card_, true);
  line->addWidget(name_);
  line->addSpacing(kNameGap);
  gender_ = new QLabel(card_);
  gender_->setFixedSize(kGenderIcon, kGenderIcon);
  line->addWidget(gender_);
  line->addSpacing(kCardFieldGap);
  // addField() returns only the value label; the caption is kept in fieldLabels_, where restyle()
  // finds it.
  userId_ = addField(card_, line, "账号2");
  line->addSpacing(kCardFieldGap);
  account_ = addField(card_, line, "证券账号");
  account_->setObjectName(QStringLiteral("accountNo"));
  // The same grey text in every language.
  notLoggedIn_ = MineWidgets::label(QStringLiteral(" (未登录)"), kCardTextPx, QColor(), card_);
  line->addWidget(notLoggedIn_);
  line->addSpacing(kCardFieldGap);
  currency_ = addField(card_, line, "币种");
  // Set once here; no refresh changes it.
  currency_->setText(QStringLiteral("HKD"));
  line->addStretch(1);
  column->addLayout(line);
  column->addSpacing(kCardLineGap);
  wallet_ = new WalletCells(card_);
  column->addWidget(wallet_);
  return holder;
}

QLabel* MyAccountForPage::addField(QWidget* parent, QHBoxLayout* row, const char* key) {
  using namespace MineMetrics;
  QLabel* label = MineWidgets::label(QString(), kCardTextPx, QColor(), parent);
  // The key is stored as a bare pointer, so it must live as long as this widget. The string
  // literals passed in buildCard() do.
  fieldLabels_.append({label, key});
  row->addWidget(label);
  QLabel* value = MineWidgets::label(QString(), kCardTextPx, QColor(), parent);
  row->addWidget(value);
  return value;
}

bool MyAccountForPage::showsNoAccount() const { return stack_->currentIndex() == 0; }

// Returns how many of name, user id, account number and icon changed: a new name and account with
// the same id and icon give 2. Switching the page and showing the not-logged-in text are not
// counted.
int MyAccountForPage::refreshUser(const MainState& state) {
  using namespace MineMetrics;
  stack_->setCurrentIndex(state.loginType == kNoStockAccount ? 0 : 1);
  // The card is hidden now, so its old content stays untouched until a later call with another
  // login type.
  if (state.loginType == kNoStockAccount) return 0;
  const DBUser& user = state.dbUser;
  int changed = 0;
  changed += MineWidgets::setTextIfChanged(name_, user.realName.value_or(QString())) ? 1 : 0;
  // Without an id the field is left empty instead of showing 0.
  const QString userId = user.userId ? QString::number(*user.userId) : QString();
  changed += MineWidgets::setTextIfChanged(userId_, userId) ? 1 : 0;
  changed += MineWidgets::setTextIfChanged(account_, state.stockTradeAccount.accountNo.value_or(QString())) ? 1 : 0;
  notLoggedIn_->setVisible(state.loginType == kStockNotLoggedIn);
  // A man's icon also when no user is stored.
  const bool man = !user.userId || user.male.value_or(QString()) == QStringLiteral("1");
  // For a user with an id only "1" gives the man's icon; a missing value gives the woman's.
  const QString image =
      man ? QStringLiteral("assets/pc/images/my_icon_man.png") : QStringLiteral("assets/pc/images/my_icon_woman.png");
  // The last path is remembered so that the picture is loaded and scaled only when it changes, not
  // on each refresh.
  if (image != genderImage_) {
    genderImage_ = image;
    gender_->setPixmap(picture(image, kGenderIcon));
    ++changed;
  }
  return changed;
}

int MyAccountForPage::refreshWallet(const MainState& state) { return wallet_->refresh(state.stockUnitAssetInfoWallet); }

// Must run after a language change as well as a theme change, since the captions are translated
// here.
void MyAccountForPage::restyle() {
  const MineColors& colors = MineColors::current();
  MineWidgets::setColor(name_, colors.text);
  for (const auto& [label, key] : fieldLabels_) {
    label->setText(Texts::tr(QString::fromUtf8(key)));
    MineWidgets::setColor(label, colors.label);
  }
  // The values get only a colour; their texts belong to refreshUser() and buildCard().
  for (QLabel* value : {userId_, account_, currency_}) MineWidgets::setColor(value, colors.highlight);
  MineWidgets::setColor(notLoggedIn_, colors.notLoggedIn);
  wallet_->restyle();
  // These two get no new colours from here, only a request to repaint.
  noAccount_->update();
  card_->update();
}
