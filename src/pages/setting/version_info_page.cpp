/*
 * Lays out the version tab once and afterwards only refreshes its texts and text colours. The
 * constructor registers the controller, builds the widgets from its state and then listens for its
 * update signal, which leads to rebuild(). A click on the button goes to the controller, and an
 * offer that comes back is presented over the page's window.
 */
#include "pages/setting/version_info_page.h"

#include "pages/setting/setting_style.h"
#include "pages/setting/setting_widgets.h"
#include "pages/update/update_front_page.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VersionInfoPage::VersionInfoPage(QWidget* parent) : SettingTabPage(parent) {
  setFixedHeight(SettingStyle::kPageHeight);
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  logic_ = ControllerRegistry::put(new VersionInfoLogic());
  // Has to come before the connection: rebuild() uses title_, version_ and check_ without a null
  // check, and they are set here. The version text is read straight from the state, so no earlier
  // update is needed.
  build();
  connect(logic_, &QDLogic::updateRequested, this, [this] { rebuild(); });
}

// Made once; updates set the texts in place.
void VersionInfoPage::build() {
  content_ = new QWidget(this);
  layout()->addWidget(content_);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(kTop);
  auto* title = new QHBoxLayout;
  title->setContentsMargins(kTitleInset, 0, 0, 0);
  title_ = SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("版本信息")), content_, kTitleHeight);
  title->addWidget(title_);
  column->addLayout(title);
  column->addSpacing(kRowTop);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(kRowInset, 0, 0, 0);
  row->setSpacing(0);
  version_ = new QLabel(versionText(), content_);
  version_->setTextFormat(Qt::PlainText);
  version_->setObjectName(QStringLiteral("version"));
  QFont font = version_->font();
  font.setPixelSize(SettingStyle::kTextFontSize);
  version_->setFont(font);
  version_->setStyleSheet(PlainStyles::text(SettingStyle::Colors::current().text));
  row->addWidget(version_);
  row->addSpacing(kButtonGap);
  check_ = new QPushButton(Texts::tr(QStringLiteral("检查更新")), content_);
  check_->setObjectName(QStringLiteral("checkUpdate"));
  check_->setMinimumWidth(kButtonMinWidth);
  check_->setFixedHeight(kButtonHeight);
  // Reuses the version label's font, so that both texts of the row match.
  check_->setFont(font);
  check_->setCursor(Qt::PointingHandCursor);
  ButtonStyles::Outlined look;
  look.color = QColor::fromRgba(SettingStyle::kAccent);
  look.radius = kButtonRadius;
  look.padding = QStringLiteral("0 10px");
  check_->setStyleSheet(ButtonStyles::outlined(look));
  connect(check_, &QPushButton::clicked, this, QDLogic::forward(logic_.data(), [this](VersionInfoLogic* logic) {
            // The answer can arrive after the tab has been closed. The guarded pointer turns null
            // with the page, and the offer is then dropped instead of reaching a deleted widget.
            QPointer<QWidget> self(this);
            logic->checkUpdate([self](const UpdateOffer& offer) {
              if (self) UpdateFrontPage::presentOver(self->window(), offer);
            });
          }));
  row->addWidget(check_);
  row->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
}

QString VersionInfoPage::versionText() const {
  // logic_ turns null once the controller is deleted; the label then shows the caption without a
  // version.
  const QString version = logic_ ? logic_->state()->version : QString();
  return Texts::tr(QStringLiteral("版本")) + QStringLiteral("：") + version;
}

void VersionInfoPage::rebuild() {
  const QString textStyle = PlainStyles::text(SettingStyle::Colors::current().text);
  // title_ is the whole row made by sectionTitle(), bar included, so the label is looked up inside
  // it by object name.
  if (auto* text = title_->findChild<QLabel*>(QStringLiteral("sectionTitle"))) {
    text->setText(Texts::tr(QStringLiteral("版本信息")));
    text->setStyleSheet(textStyle);
  }
  version_->setText(versionText());
  version_->setStyleSheet(textStyle);
  // Only the caption changes: the button's style uses the fixed accent and does not depend on the
  // current theme colours.
  check_->setText(Texts::tr(QStringLiteral("检查更新")));
}
