#include "pages/setting/setting_dialog.h"

#include "pages/setting/setting_headline_page.h"
#include "pages/setting/setting_style.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/style/palette_colors.h"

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
}

SettingDialog::~SettingDialog() { release(); }

SettingDialog* SettingDialog::open(QWidget* parent) { return Dialog::presentNew<SettingDialog>(parent); }

void SettingDialog::hideEvent(QHideEvent* event) {
  Dialog::hideEvent(event);
  release();
}

void SettingDialog::release() { ControllerRegistry::closeOwnedBy(ownerId_); }
