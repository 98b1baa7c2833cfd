/*
 * Builds a column of an optional picture over a text, held in the middle by a stretch at each end.
 * The constructor makes the labels and their layout, then refresh() fills in picture, text, font
 * and colour. A later refresh() therefore restyles the same labels and leaves the layout alone.
 */
#include "widgets/controls/empty_state.h"

#include "common/qd_theme_image.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/style/plain_styles.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <utility>

EmptyState::EmptyState(QString textKey, QString picture, QWidget* parent)
    : QWidget(parent), textKey_(std::move(textKey)), picture_(std::move(picture)), text_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGap);
  column->addStretch();
  // Without a picture name no label is made: image_ stays null, which refresh() checks for, and
  // the text stands alone.
  if (!picture_.isEmpty()) {
    image_ = new QLabel(this);
    image_->setTextFormat(Qt::PlainText);
    image_->setFixedSize(kImageWidth, kImageWidth);
    image_->setScaledContents(true);
    column->addWidget(image_, 0, Qt::AlignHCenter);
  }
  column->addWidget(text_, 0, Qt::AlignHCenter);
  column->addStretch();
  text_->setTextFormat(Qt::PlainText);
  refresh();
}

void EmptyState::refresh() {
  if (image_) image_->setPixmap(QPixmap(FileUtil::assetPath(QDThemeImage::instance().configImage(picture_))));
  text_->setText(Texts::tr(textKey_));
  text_->setFont(StyleText::pixelFont(kFontSize));
  text_->setStyleSheet(PlainStyles::text(ThemeColors::current().textColumnTitle));
}

QString EmptyState::text() const { return text_->text(); }
