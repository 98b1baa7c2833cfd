#include "pages/optional/optional_empty_state.h"

#include "common/qd_theme_image.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/style/plain_styles.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

OptionalEmptyState::OptionalEmptyState(QWidget* parent)
    : QWidget(parent), image_(new QLabel(this)), text_(new QLabel(this)) {
  setObjectName(QStringLiteral("watchlistEmptyState"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGap);
  column->addStretch();
  column->addWidget(image_, 0, Qt::AlignHCenter);
  column->addWidget(text_, 0, Qt::AlignHCenter);
  column->addStretch();
  text_->setTextFormat(Qt::PlainText);
  image_->setTextFormat(Qt::PlainText);
  image_->setFixedSize(kImageWidth, kImageWidth);
  image_->setScaledContents(true);
  refresh();
}

void OptionalEmptyState::refresh() {
  image_->setPixmap(
      QPixmap(FileUtil::assetPath(QDThemeImage::instance().configImage(QStringLiteral("defaultpage_optional")))));
  text_->setText(Texts::tr(QStringLiteral("暂无自选记录")));
  text_->setFont(StyleText::pixelFont(kFontSize));
  text_->setStyleSheet(PlainStyles::text(ThemeColors::current().textColumnTitle));
}

QString OptionalEmptyState::text() const { return text_->text(); }
