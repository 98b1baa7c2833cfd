/*
 * Paints a tick picture beside a text and reports presses to a callback. The tick changes only
 * through setTicked, so a press alone leaves the chip as it was. Picture and colour are looked up
 * at each paint, which is why a theme change needs just a repaint.
 */
#include "pages/trade/pc/trade_options/widget/choose_button_page.h"

#include "common/qd_theme_image.h"
#include "common/theme_colors.h"
#include "utils/common/file_util.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

ChooseButtonPage::ChooseButtonPage(const QString& text, bool ticked, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), text_(text), ticked_(ticked), onTap_(std::move(onTap)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  DisplayChanges::onTheme(this, [this] { update(); });
}

void ChooseButtonPage::setTicked(bool ticked) {
  if (ticked_ == ticked) return;
  ticked_ = ticked;
  update();
}

QString ChooseButtonPage::imagePath() const {
  return QDThemeImage::instance().configImage(ticked_ ? QStringLiteral("icon_select")
                                                      : QStringLiteral("icon_unselect"));
}

void ChooseButtonPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Centres the picture vertically: (35 - 16) / 2 gives 9.
  const int top = (height() - kImageSize) / 2;
  painter.drawPixmap(QRect(0, top, kImageSize, kImageSize), QPixmap(FileUtil::assetPath(imagePath())));
  QFont font = painter.font();
  font.setPixelSize(kFontSize);
  font.setWeight(QFont::Normal);
  painter.setFont(font);
  painter.setPen(ThemeColors::current().textPrimary);
  // The text starts at 16 + 6 = 22 and has the remaining 68 of the 90 pixels.
  const QRect textBox(kImageSize + kGap, 0, width() - kImageSize - kGap, height());
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text_);
}

void ChooseButtonPage::mousePressEvent(QMouseEvent* event) {
  // Accepting the event keeps the press from travelling on to the parent widget.
  event->accept();
  safeCall(onTap_, "ChooseButtonPage tap");
}
