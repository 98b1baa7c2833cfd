#include "pages/setting/setting_dialog.h"

#include "pages/setting/setting_headline_page.h"
#include "pages/setting/setting_style.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/style/palette_colors.h"

#include <QLabel>
#include <QVBoxLayout>

SettingDialog::SettingDialog(QWidget* parent)
    : Dialog(parent, Backdrop::CloseOnTapOutside), ownerId_(ControllerRegistry::dialogOwner()) {
  setObjectName(QStringLiteral("SettingDialog"));
  panel()->setFixedSize(kWidth, kHeight);
  PaletteColors::set(panel(), QPalette::Window, SettingStyle::Colors::current().background);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("设置")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(kGap);
  headline_ = new SettingHeadlinePage(ownerId_, panel());
  panelLayout()->addWidget(headline_);
  panelLayout()->addStretch(1);
  // The language is chosen in this dialog: it retitles itself at once.
  DisplayChanges::onLanguage(this, [this] { titleBar_->titleLabel()->setText(Texts::tr(QStringLiteral("设置"))); });
}

SettingDialog::~SettingDialog() { release(); }

SettingDialog* SettingDialog::open(QWidget* parent) { return Dialog::presentNew<SettingDialog>(parent); }

void SettingDialog::hideEvent(QHideEvent* event) {
  Dialog::hideEvent(event);
  release();
}

void SettingDialog::release() { ControllerRegistry::closeOwnedBy(ownerId_); }
