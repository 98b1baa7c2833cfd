#include "pages/setting/setting_display_page.h"

#include "pages/setting/setting_style.h"
#include "pages/setting/setting_widgets.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A row of radio choices, the chosen one `selected`; a tap reports its index.
QList<RadioListTileSuper*> choiceRow(QVBoxLayout* column, QWidget* parent, const QStringList& titles, int selected,
                                     std::function<void(int)> onChosen) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  QList<RadioListTileSuper*> tiles;
  for (int i = 0; i < titles.size(); ++i) {
    auto* tile = new RadioListTileSuper(i, selected, titles[i], SettingStyle::Colors::current().text,
                                        [onChosen](const QVariant& v) { onChosen(v.toInt()); },
                                        RadioListTileSuper::ControlAffinity::Leading, parent);
    tile->setFixedSize(SettingDisplayPage::kChoiceWidth, SettingDisplayPage::kRowHeight);
    row->addWidget(tile);
    tiles << tile;
  }
  row->addStretch(1);
  column->addLayout(row);
  return tiles;
}

}  // namespace

SettingDisplayPage::SettingDisplayPage(QWidget* parent) : SettingTabPage(parent) {
  setFixedHeight(SettingStyle::kPageHeight);
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  logic_ = ControllerRegistry::put(new SettingDisplayLogic());
  connect(logic_, &QDLogic::updateRequested, this, [this] { rebuild(); });
  rebuild();
}

void SettingDisplayPage::rebuild() {
  delete content_;
  language_.clear();
  theme_.clear();
  content_ = new QWidget(this);
  layout()->addWidget(content_);
  if (!logic_) return;
  const SettingDisplayState& state = *logic_->state();
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(kInset, kTop, kInset, 0);
  column->setSpacing(0);
  column->addWidget(SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("系统显示语言")), content_, kTitleHeight));
  // The two language names read the same in both languages.
  QPointer<SettingDisplayLogic> logic = logic_;
  language_ = choiceRow(column, content_, {QStringLiteral("简体中文"), QStringLiteral("English")}, state.languageIndex,
                        QDLogic::forward(logic.data(), [](SettingDisplayLogic* l, int index) {
                          l->getLanguageButton(index);
                        }));
  if (SettingDisplayLogic::showSkinSetting()) {
    column->addSpacing(kSectionGap);
    column->addWidget(SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("皮肤设置")), content_, kTitleHeight));
    theme_ = choiceRow(column, content_, {Texts::tr(QStringLiteral("深色模式")), Texts::tr(QStringLiteral("浅色模式"))},
                       state.themeIndex, QDLogic::forward(logic.data(), [](SettingDisplayLogic* l, int index) {
                         l->getThemeSet(index);
                       }));
  }
  column->addSpacing(kSectionGap);
  auto* hint = new QLabel(Texts::tr(QStringLiteral("提示：切换模式后，请重启应用获得更好体验。")), content_);
  hint->setObjectName(QStringLiteral("hint"));
  QFont font = hint->font();
  font.setPixelSize(kHintFontSize);
  hint->setFont(font);
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color:%1;").arg(SettingStyle::Colors::current().hint.name()));
  column->addWidget(hint);
  column->addStretch(1);
}
