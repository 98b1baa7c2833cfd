#include "pages/setting/setting_headline_logic.h"

#include "utils/translation/texts.h"

#include <array>

namespace {

constexpr std::array<const char*, SettingHeadlineLogic::kTabCount> kIcons = {
    "setup_icon_information", "setup_icon_accountsecurity", "setup_icon_display", "setup_icon_edition"};

}  // namespace

void SettingHeadlineLogic::select(int index) {
  state_->segSelectIndex = index;
  update();
}

QStringList SettingHeadlineLogic::titles() {
  return {Texts::tr(QStringLiteral("基本信息")), Texts::tr(QStringLiteral("账户设置")),
          Texts::tr(QStringLiteral("显示设置")), Texts::tr(QStringLiteral("版本信息"))};
}

QString SettingHeadlineLogic::iconPath(int index, bool selected) {
  if (index < 0 || index >= kTabCount) return {};
  return QStringLiteral("assets/pc/images/") + QLatin1String(kIcons[size_t(index)]) +
         (selected ? QStringLiteral("_select.png") : QStringLiteral(".png"));
}
