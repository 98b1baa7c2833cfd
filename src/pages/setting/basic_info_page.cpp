/*
 * Shows the stored user's card, phone and e-mail, with buttons that lead to the controller. The
 * first rebuild() creates the tree and keeps pointers to the labels that carry values. Later
 * updates go through showValues(), which rewrites those labels, unless the language or theme has
 * changed and the tree must be made again. Values come from SettingSession on each pass, and the
 * page keeps no copy of the user.
 */
#include "pages/setting/basic_info_page.h"

#include "common/theme_utils.h"
#include "customers/customer_config_manager.h"
#include "pages/setting/modify_email_page.h"
#include "pages/setting/modify_phone_page.h"
#include "pages/setting/setting_session.h"
#include "pages/setting/setting_style.h"
#include "pages/setting/setting_widgets.h"
#include "router/controller_registry.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plain text keeps a value such as a name with angle brackets from being read as markup.
QLabel* text(const QString& value, const QColor& color, int size, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(value, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(size);
  font.setBold(bold);
  label->setFont(font);
  label->setStyleSheet(PlainStyles::textOverParent(color));
  return label;
}

}  // namespace

BasicInfoPage::BasicInfoPage(QWidget* parent) : SettingTabPage(parent) {
  setFixedHeight(SettingStyle::kPageHeight);
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  // The controller has to exist before the openers are handed over and before rebuild() connects
  // the buttons to it.
  logic_ = ControllerRegistry::put(new BasicInfoLogic());
  // The openers live in the controller, so they hold the page weakly and do nothing after it is
  // gone.
  QPointer<BasicInfoPage> self(this);
  BasicInfoLogic::Openers openers;
  openers.phone = [self] {
    if (self) ModifyPhone::modifyPhoneDialog(self->window());
  };
  openers.email = [self] {
    if (self) ModifyEmail::modifyEmailDialog(self->window());
  };
  logic_->setOpeners(std::move(openers));
  connect(logic_, &QDLogic::updateRequested, this, [this] { rebuild(); });
  rebuild();
}

// Without a user the result is the man's picture. With a user just the value 1 gives it; another
// value, or none, gives the woman's.
QString BasicInfoPage::genderIconPath(const std::optional<QString>& male, bool hasUser) {
  const bool man = !hasUser || male == QStringLiteral("1");
  return man ? QStringLiteral("assets/pc/images/my_icon_man.png")
             : QStringLiteral("assets/pc/images/my_icon_woman.png");
}

// Needs the tree to exist, since the labels are used without a null test; rebuild() calls it after
// checking content_. A missing user empties the name, id, phone and e-mail, so nothing of an
// earlier user stays in them.
void BasicInfoPage::showValues() {
  const DBUser* user = SettingSession::user();
  name_->setText(user ? user->realName.value_or(QString()) : QString());
  const QString genderPath = genderIconPath(user ? user->male : std::nullopt, user != nullptr);
  // The path is kept as a property on the label, so the picture is loaded again just when it
  // differs and not at every refresh.
  if (gender_->property("path").toString() != genderPath) {
    gender_->setProperty("path", genderPath);
    gender_->setPixmap(QPixmap(FileUtil::assetPath(genderPath)));
  }
  // A missing id gives an empty text rather than 0.
  id_->setText(user && user->userId ? QString::number(*user->userId) : QString());
  account_->setText(SettingSession::stockAccountNo());
  phone_->setText(user ? user->mobileNo.value_or(QString()) : QString());
  email_->setText(user ? user->mailNo.value_or(QString()) : QString());
}

// Besides returning the card, this sets name_, gender_, id_ and account_, which showValues()
// rewrites later.
QWidget* BasicInfoPage::buildCard(QWidget* parent) {
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  const QColor accent = QColor::fromRgba(SettingStyle::kSelectedTitle);
  const DBUser* user = SettingSession::user();
  auto* card = new QWidget(parent);
  // The name must be set before the style sheet is built below, because that call reads it.
  card->setObjectName(QStringLiteral("accountCard"));
  // Lets a plain QWidget draw the background and border from its style sheet.
  card->setAttribute(Qt::WA_StyledBackground);
  card->setFixedHeight(kCardHeight);
  card->setStyleSheet(PlainStyles::card(card->objectName(), {.border = colors.boxBorder, .radius = kCardRadius}));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(8);
  auto* logo = new QLabel(card);
  logo->setFixedSize(kLogoWidth, kLogoWidth);
  logo->setScaledContents(true);
  // Until the customer configuration is ready the logo stays blank, but its fixed size still holds
  // the place, so the lines beside it do not move.
  if (CustomerConfigManager::isInitialized())
    logo->setPixmap(QPixmap(
        FileUtil::assetPath(CustomerConfigManager::customerConfig().pictureFolder() + QStringLiteral("my_logo.png"))));
  row->addWidget(logo);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  auto* first = new QHBoxLayout;
  first->setSpacing(0);
  name_ = text(user ? user->realName.value_or(QString()) : QString(), colors.text, kNameFontSize, card, true);
  first->addWidget(name_);
  first->addSpacing(kNameGap);
  gender_ = new QLabel(card);
  gender_->setFixedSize(kGenderSize, kGenderSize);
  gender_->setScaledContents(true);
  const QString genderPath = genderIconPath(user ? user->male : std::nullopt, user != nullptr);
  // Records the path of the first picture, so that the comparison in showValues() starts out
  // right.
  gender_->setProperty("path", genderPath);
  gender_->setPixmap(QPixmap(FileUtil::assetPath(genderPath)));
  first->addWidget(gender_);
  first->addStretch(1);
  lines->addLayout(first);
  auto* second = new QHBoxLayout;
  second->setSpacing(0);
  second->addWidget(text(Texts::tr(QStringLiteral("账号2")), colors.hint, SettingStyle::kTextFontSize, card));
  id_ = text(user && user->userId ? QString::number(*user->userId) : QString(), accent, SettingStyle::kTextFontSize,
             card);
  second->addWidget(id_);
  second->addSpacing(kIdGap);
  second->addWidget(text(Texts::tr(QStringLiteral("证券账号")), colors.hint, SettingStyle::kTextFontSize, card));
  account_ = text(SettingSession::stockAccountNo(), accent, SettingStyle::kTextFontSize, card);
  second->addWidget(account_);
  second->addStretch(1);
  lines->addLayout(second);
  // The stretch gives the text lines the width left over by the logo.
  row->addLayout(lines, 1);
  return card;
}

void BasicInfoPage::rebuild() {
  // The same language and theme: the values change in place. Another
  // language changes the labels and their widths, another theme the colours,
  // and only then is the tree made again.
  const QString shape =
      Texts::localeName() + (ThemeUtils::isDark() ? QStringLiteral("/dark") : QStringLiteral("/light"));
  // The key is the locale name followed by /dark or /light. User data is left out of it on purpose
  // of the in-place path: a new phone number keeps the key and just changes the label.
  if (content_ && builtShape_ == shape) {
    showValues();
    return;
  }
  SettingTabPage::replaceContent(content_);
  // Stored together with the new tree, so the next call compares against what is on show.
  builtShape_ = shape;
  content_ = new QWidget(this);
  layout()->addWidget(content_);
  const DBUser* user = SettingSession::user();
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, kTop, 0, 0);
  column->setSpacing(0);
  auto* title = new QHBoxLayout;
  title->setContentsMargins(kInset, 0, 0, 0);
  title->addWidget(SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("基本信息")), content_, kTitleHeight));
  column->addLayout(title);
  column->addSpacing(kCardTop);
  auto* cardRow = new QHBoxLayout;
  cardRow->setContentsMargins(kCardInset, 0, kCardInset, 0);
  cardRow->addWidget(buildCard(content_));
  column->addLayout(cardRow);

  QPointer<BasicInfoLogic> logic = logic_;
  // Wraps a controller method without arguments as a click handler; the controller is looked up
  // when the row is built.
  auto act = [logic](void (BasicInfoLogic::*step)()) {
    return QDLogic::forward(logic.data(), [step](BasicInfoLogic* l) { (l->*step)(); });
  };
  // One width for both labels lines up the phone and e-mail boxes.
  const int labelWidth = SettingWidgets::labelColumn(
      {Texts::tr(QStringLiteral("手机")), Texts::tr(QStringLiteral("邮箱"))}, SettingWidgets::byLocale(40, 50));
  // The box and the button are references to members, filled here for showValues() and the
  // accessors. The connection has content_ as its context, so it goes away with the tree when that
  // is replaced.
  auto valueRow = [&](const QString& key, const QString& value, QLabel*& box, QPushButton*& button,
                      void (BasicInfoLogic::*step)()) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kCardInset, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(SettingWidgets::label(Texts::tr(key), labelWidth, content_));
    box = SettingWidgets::valueBox(value, kBoxWidth, kBoxHeight, content_);
    row->addWidget(box);
    row->addSpacing(10);
    button = SettingWidgets::accentButton(Texts::tr(QStringLiteral("修改")), kButtonMinWidth, kButtonHeight, content_);
    connect(button, &QPushButton::clicked, content_, act(step));
    row->addWidget(button);
    row->addStretch(1);
    column->addLayout(row);
  };
  column->addSpacing(kRowsTop);
  // An absent number or address is shown as an empty box, as in showValues(); the two places must
  // stay alike, or a refresh would change the look.
  valueRow(QStringLiteral("手机"), user ? user->mobileNo.value_or(QString()) : QString(), phone_, phoneButton_,
           &BasicInfoLogic::modifyPhone);
  column->addSpacing(kRowGap);
  valueRow(QStringLiteral("邮箱"), user ? user->mailNo.value_or(QString()) : QString(), email_, emailButton_,
           &BasicInfoLogic::modifyEmail);
  column->addSpacing(kSignOutTop);
  signOut_ =
      SettingWidgets::accentButton(Texts::tr(QStringLiteral("退出登录")), kSignOutWidth, kSignOutHeight, content_);
  // Pins the button at 150 px, so a longer translation does not widen it.
  signOut_->setFixedWidth(kSignOutWidth);
  connect(signOut_, &QPushButton::clicked, content_, act(&BasicInfoLogic::loginOut));
  column->addWidget(signOut_, 0, Qt::AlignHCenter);
  // Collects the spare height below the button, so the rows keep their set gaps.
  column->addStretch(1);
}
