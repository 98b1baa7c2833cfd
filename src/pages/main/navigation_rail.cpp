#include "pages/main/navigation_rail.h"

#include "common/theme_colors.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/controls/kept_widgets.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/palette_colors.h"
#include "widgets/window/window_frame_part.h"

#include <QIcon>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A gap of `height` that gives way, down to none, where the rail has less room.
QSpacerItem* yieldingGap(int height) {
  return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Preferred);
}

}  // namespace

NavigationRail::NavigationRail(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NavigationRail"));
  WindowFramePart::mark(this);
  setFixedWidth(kMinWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  itemsLayout_ = new QVBoxLayout();
  itemsLayout_->setSpacing(0);
  layout->addLayout(itemsLayout_);
  layout->addStretch(1);
  auto* gear = new QToolButton(this);
  gear->setObjectName(QStringLiteral("settingGear"));
  gear->setIcon(QIcon(FileUtil::assetPath(QStringLiteral("assets/pc/images/nav_icon_setup.png"))));
  gear->setIconSize(QSize(kGearWidth, kGearWidth));
  gear->setAutoRaise(true);
  gear->setCursor(Qt::PointingHandCursor);
  connect(gear, &QToolButton::clicked, this, &NavigationRail::settingChosen);
  layout->addWidget(gear, 0, Qt::AlignHCenter);
  layout->addItem(yieldingGap(kBottomGap));
  gear_ = gear;
}

void NavigationRail::setItems(const QList<BtnInfo>& items, int selectedIndex) {
  const QString gearTip = Texts::tr(QStringLiteral("设置"));
  if (gearTip != gearTip_) {
    gear_->setToolTip(gearTip);
    gearTip_ = gearTip;
  }
  // The buttons stay (a tapped one is inside its own click handler): each
  // takes its item's look in place.
  KeptWidgets::fit(items_, items.size(), [this](qsizetype index) {
    const int i = int(index);
    auto* b = new QToolButton(this);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(kIconWidth, kIconWidth));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setPixelSize(kTitlePx);
    b->setFont(f);
    b->setStyleSheet(ButtonStyles::bare("QToolButton", QStringLiteral("padding-top: 0px;")));
    connect(b, &QToolButton::clicked, this, [this, i] { Q_EMIT itemChosen(i); });
    gaps_.append(yieldingGap(kItemSpacing));
    itemsLayout_->addItem(gaps_.last());
    itemsLayout_->addWidget(b, 0, Qt::AlignHCenter);
    return b;
  });
  while (gaps_.size() > items_.size()) {
    QSpacerItem* gap = gaps_.takeLast();
    itemsLayout_->removeItem(gap);
    delete gap;
  }
  looks_.resize(items_.size());
  const QColor textColour = ThemeColors::current().textPrimary;
  for (int i = 0; i < items.size(); ++i) {
    const BtnInfo& info = items[i];
    const Look look{info.id, info.title, i == selectedIndex ? info.selectedImage : info.image, textColour.rgba(), true};
    Look& shown = looks_[i];
    if (look == shown) continue;
    QAbstractButton* b = items_[i];
    if (look.id != shown.id) b->setObjectName(look.id);
    if (look.title != shown.title) b->setText(look.title);
    if (look.image != shown.image) b->setIcon(QIcon(FileUtil::assetPath(look.image)));
    if (look.textColour != shown.textColour || !shown.set) PaletteColors::set(b, QPalette::ButtonText, textColour);
    shown = look;
  }
  // As wide as its widest title in the language shown: a page that needs more
  // room scrolls, the rail never cuts a title ("Ma…ts"). Measured on the
  // buttons: the layout's own hint still holds the last language's titles
  // right after a switch.
  int widest = kMinWidth;
  for (const QAbstractButton* b : items_) widest = std::max(widest, b->sizeHint().width());
  setFixedWidth(widest);
}

QAbstractButton* NavigationRail::item(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QString NavigationRail::imageOf(int index) const {
  return index >= 0 && index < looks_.size() ? looks_[index].image : QString();
}
