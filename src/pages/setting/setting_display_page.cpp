#include "pages/setting/setting_display_page.h"

#include "pages/setting/setting_style.h"
#include "pages/setting/setting_widgets.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/style/plain_styles.h"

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
    auto* tile = new RadioListTileSuper(
        i, selected, titles[i], SettingStyle::Colors::current().text,
        [onChosen](const QVariant& v) { onChosen(v.toInt()); }, RadioListTileSuper::ControlAffinity::Leading, parent);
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
  build();
  connect(logic_, &QDLogic::updateRequested, this, [this] { rebuild(); });
}

// The widgets are made once; updates set their texts and choices (a tap on
// a choice must not delete the tile it happens in).
void SettingDisplayPage::build() {
  content_ = new QWidget(this);
  layout()->addWidget(content_);
  if (!logic_) return;
  const SettingDisplayState& state = *logic_->state();
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(kInset, kTop, kInset, 0);
  column->setSpacing(0);
  languageTitle_ = SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("系统显示语言")), content_, kTitleHeight);
  column->addWidget(languageTitle_);
  // The two language names read the same in both languages.
  QPointer<SettingDisplayLogic> logic = logic_;
  language_ =
      choiceRow(column, content_, {QStringLiteral("简体中文"), QStringLiteral("English")}, state.languageIndex,
                QDLogic::forward(logic.data(), [](SettingDisplayLogic* l, int index) { l->getLanguageButton(index); }));
  if (SettingDisplayLogic::showSkinSetting()) {
    column->addSpacing(kSectionGap);
    themeTitle_ = SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("皮肤设置")), content_, kTitleHeight);
    column->addWidget(themeTitle_);
    theme_ =
        choiceRow(column, content_, themeTitles(), state.themeIndex,
                  QDLogic::forward(logic.data(), [](SettingDisplayLogic* l, int index) { l->getThemeSet(index); }));
  }
  column->addSpacing(kSectionGap);
  hint_ = new QLabel(Texts::tr(QStringLiteral("提示：切换模式后，请重启应用获得更好体验。")), content_);
  hint_->setTextFormat(Qt::PlainText);
  hint_->setObjectName(QStringLiteral("hint"));
  QFont font = hint_->font();
  font.setPixelSize(kHintFontSize);
  hint_->setFont(font);
  hint_->setWordWrap(true);
  hint_->setStyleSheet(PlainStyles::text(SettingStyle::Colors::current().hint));
  column->addWidget(hint_);
  column->addStretch(1);
}

QStringList SettingDisplayPage::themeTitles() {
  return {Texts::tr(QStringLiteral("深色模式")), Texts::tr(QStringLiteral("浅色模式"))};
}

void SettingDisplayPage::rebuild() {
  if (!logic_) return;
  const SettingDisplayState& state = *logic_->state();
  // A theme choice changes the colours at once, a language choice the texts.
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  const QString textStyle = PlainStyles::text(colors.text);
  if (auto* title = languageTitle_ ? languageTitle_->findChild<QLabel*>(QStringLiteral("sectionTitle")) : nullptr) {
    title->setText(Texts::tr(QStringLiteral("系统显示语言")));
    title->setStyleSheet(textStyle);
  }
  for (RadioListTileSuper* tile : language_) {
    tile->setGroupValue(state.languageIndex);
    tile->setTitleColor(colors.text);
  }
  if (auto* title = themeTitle_ ? themeTitle_->findChild<QLabel*>(QStringLiteral("sectionTitle")) : nullptr) {
    title->setText(Texts::tr(QStringLiteral("皮肤设置")));
    title->setStyleSheet(textStyle);
  }
  const QStringList titles = themeTitles();
  for (int i = 0; i < theme_.size(); ++i) {
    theme_[i]->setGroupValue(state.themeIndex);
    theme_[i]->setTitle(titles.value(i));
    theme_[i]->setTitleColor(colors.text);
  }
  hint_->setText(Texts::tr(QStringLiteral("提示：切换模式后，请重启应用获得更好体验。")));
  hint_->setStyleSheet(PlainStyles::text(colors.hint));
}
