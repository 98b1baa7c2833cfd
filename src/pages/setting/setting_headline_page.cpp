#include "pages/setting/setting_headline_page.h"

#include "pages/setting/account_safety_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_display_page.h"
#include "pages/setting/setting_style.h"
#include "pages/setting/version_info_page.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/style/plain_styles.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

SettingHeadlinePage::SettingHeadlinePage(int ownerId, QWidget* parent)
    : QWidget(parent), ownerId_(ownerId), layout_(new QVBoxLayout(this)), body_(new QStackedWidget(this)) {
  {
    ControllerRegistry::OwnerScope owner(ownerId_);
    logic_ = ControllerRegistry::put(new SettingHeadlineLogic());
  }
  connect(logic_, &QDLogic::updateRequested, this, [this] { rebuild(); });
  setFixedHeight(kHeight);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  auto* divider = new QWidget(this);
  divider->setFixedHeight(kDivider);
  divider->setStyleSheet(PlainStyles::fill(SettingStyle::Colors::current().line));
  layout_->addWidget(divider);
  layout_->addWidget(body_, 1);
  rebuild();
  DisplayChanges::onLanguage(this, [this] { retranslate(); });
}

void SettingHeadlinePage::retranslate() {
  if (!logic_ || !row_) return;
  row_->setSelection(SettingHeadlineLogic::titles(), logic_->state()->segSelectIndex);
  // Every tab built so far, shown or not, takes the new language's texts.
  for (SettingTabPage* page : tabs_) {
    if (page) page->rebuild();
  }
}

SettingTabPage* SettingHeadlinePage::currentTab() const { return static_cast<SettingTabPage*>(body_->currentWidget()); }

void SettingHeadlinePage::rebuild() {
  if (!logic_) return;
  const int index = logic_->state()->segSelectIndex;
  // The tab row is made once: a tap on it must not delete it.
  if (row_) {
    row_->setSelection(SettingHeadlineLogic::titles(), index);
  } else {
    row_ = new ButtonSegmentPage(
        SettingHeadlineLogic::titles(), index, &SettingHeadlineLogic::iconPath,
        QDLogic::forward(logic_.data(), [](SettingHeadlineLogic* l, int tapped) { l->select(tapped); }), this);
    layout_->insertWidget(0, row_);
  }
  const bool existed = tabs_[size_t(std::clamp(index, 0, SettingHeadlineLogic::kTabCount - 1))] != nullptr;
  SettingTabPage* page = tab(index);
  body_->setCurrentWidget(page);
  if (existed) page->rebuild();
}

SettingTabPage* SettingHeadlinePage::tab(int index) {
  // Any index past the display tab shows the version page.
  const int slot = std::clamp(index, 0, SettingHeadlineLogic::kTabCount - 1);
  SettingTabPage*& page = tabs_[size_t(slot)];
  if (page) return page;
  ControllerRegistry::OwnerScope owner(ownerId_);
  switch (slot) {
    case 0: page = new BasicInfoPage(body_); break;
    case 1: page = new AccountSafetyPage(body_); break;
    case 2: page = new SettingDisplayPage(body_); break;
    default: page = new VersionInfoPage(body_); break;
  }
  body_->addWidget(page);
  return page;
}
