/*
 * Builds a row of fixed-size tabs once and restyles the same widgets whenever the selection or
 * titles change. The constructor fills items_, pictures_ and titles_ in step, so one index finds a
 * tab's box, icon and text, then leaves everything that can change to setSelection. A tap only
 * reports its index through onTap; the highlight moves when setSelection is called.
 */
#include "pages/setting/button_segment_page.h"

#include "pages/setting/setting_style.h"
#include "utils/common/file_util.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/plain_styles.h"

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
  // Qt keeps sending the mouse to the pressed widget, so a release can land outside it; the rect
  // check lets the user cancel a tap by dragging off the box.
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
    : QWidget(parent), selected_(selectedIndex), icon_(std::move(icon)) {
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < titles.size(); ++i) {
    auto* item = new SegmentItem(i, onTap, this);
    // setSelection passes this same name to PlainStyles::card, so both places must build it alike.
    item->setObjectName(QStringLiteral("segment%1").arg(i));
    item->setFixedSize(kItemWidth, kHeight);
    // A QWidget subclass paints a style sheet's background only with this attribute set.
    item->setAttribute(Qt::WA_StyledBackground);
    item->setCursor(Qt::PointingHandCursor);
    auto* content = new QHBoxLayout(item);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addStretch(1);
    auto* picture = new QLabel(item);
    picture->setFixedSize(kIconSize, kIconSize);
    picture->setScaledContents(true);
    content->addWidget(picture);
    content->addSpacing(kIconGap);
    auto* title = new QLabel(item);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("segmentTitle"));
    QFont font = title->font();
    font.setPixelSize(kFontSize);
    title->setFont(font);
    content->addWidget(title);
    content->addStretch(1);
    row->addWidget(item, 0, Qt::AlignTop);
    items_.append(item);
    pictures_.append(picture);
    titles_.append(title);
  }
  row->addStretch(1);
  setSelection(titles, selectedIndex);
}

void ButtonSegmentPage::setSelection(const QStringList& titles, int selectedIndex) {
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  selected_ = selectedIndex;
  // Runs over the tabs the constructor built: extra titles add no tab, a missing title leaves its
  // tab without text, and an index outside the row highlights none.
  for (int i = 0; i < items_.size(); ++i) {
    const bool selected = i == selected_;
    items_[i]->setStyleSheet(
        PlainStyles::card(QStringLiteral("segment%1").arg(i),
                          {.ground = selected ? colors.selectedTab : colors.background, .rightRule = colors.line}));
    pictures_[i]->setPixmap(QPixmap(FileUtil::assetPath(icon_ ? icon_(i, selected) : QString())));
    titles_[i]->setText(titles.value(i));
    titles_[i]->setStyleSheet(PlainStyles::textOverParent(selected ? QColor::fromRgba(kSelectedTitle) : colors.text));
  }
}
