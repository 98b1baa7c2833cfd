#include "pages/setting/button_segment_page.h"

#include "pages/setting/setting_style.h"
#include "utils/common/file_util.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// One tab: the whole box is the tap target.
class SegmentItem final : public QWidget {
 public:
  SegmentItem(int index, std::function<void(int)> onTap, QWidget* parent)
      : QWidget(parent), index_(index), onTap_(std::move(onTap)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (rect().contains(event->position().toPoint())) safeCall(onTap_, "tab", index_);
  }

 private:
  int index_;
  std::function<void(int)> onTap_;
};

}  // namespace

ButtonSegmentPage::ButtonSegmentPage(const QStringList& titles, int selectedIndex,
                                     std::function<QString(int, bool)> icon, std::function<void(int)> onTap,
                                     QWidget* parent)
    : QWidget(parent), selected_(selectedIndex) {
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < titles.size(); ++i) {
    const bool selected = i == selected_;
    auto* item = new SegmentItem(i, onTap, this);
    item->setObjectName(QStringLiteral("segment%1").arg(i));
    item->setFixedSize(kItemWidth, kHeight);
    item->setAttribute(Qt::WA_StyledBackground);
    item->setCursor(Qt::PointingHandCursor);
    item->setStyleSheet(QStringLiteral("#segment%1{background:%2;border-right:1px solid %3;}")
                            .arg(i)
                            .arg((selected ? colors.selectedTab : colors.background).name(), colors.line.name()));
    auto* content = new QHBoxLayout(item);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addStretch(1);
    auto* picture = new QLabel(item);
    picture->setFixedSize(kIconSize, kIconSize);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(FileUtil::assetPath(icon ? icon(i, selected) : QString())));
    content->addWidget(picture);
    content->addSpacing(kIconGap);
    auto* title = new QLabel(titles[i], item);
    title->setObjectName(QStringLiteral("segmentTitle"));
    QFont font = title->font();
    font.setPixelSize(kFontSize);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color:%1;background:transparent;")
                             .arg(selected ? QColor::fromRgba(kSelectedTitle).name() : colors.text.name()));
    content->addWidget(title);
    content->addStretch(1);
    row->addWidget(item, 0, Qt::AlignTop);
    items_.append(item);
  }
  row->addStretch(1);
}
