#include "pages/setting/placeholder_layout.h"

#include "customers/customer_config_manager.h"
#include "pages/setting/setting_style.h"
#include "pages/setting/setting_widgets.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/style/plain_styles.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonInset = 14;  // the style sheet's 10-px padding each side of a long button text, and a little air

constexpr int kPictureSize = 100;
constexpr int kGap = 15;

}  // namespace

QPushButton* buildAccountPlaceholder(QWidget* page, const QString& picture, const QString& text,
                                     const QString& buttonText, int buttonWidth, int buttonHeight) {
  page->setFixedHeight(SettingStyle::kPageHeight);
  auto* column = new QVBoxLayout(page);
  column->setSpacing(0);
  column->addStretch(1);
  auto* image = new QLabel(page);
  image->setFixedSize(kPictureSize, kPictureSize);
  image->setScaledContents(true);
  const QString folder = CustomerConfigManager::isInitialized()
                             ? CustomerConfigManager::customerConfig().pictureFolder()
                             : QStringLiteral("assets/pc/");
  image->setPixmap(QPixmap(FileUtil::assetPath(folder + picture)));
  column->addWidget(image, 0, Qt::AlignHCenter);
  column->addSpacing(kGap);
  auto* label = new QLabel(Texts::tr(text), page);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(QStringLiteral("placeholderText"));
  label->setStyleSheet(PlainStyles::text(SettingStyle::Colors::current().text));
  column->addWidget(label, 0, Qt::AlignHCenter);
  column->addSpacing(kGap);
  QPushButton* button = SettingWidgets::accentButton(Texts::tr(buttonText), buttonWidth, buttonHeight, page);
  // The design width, or the text's where a translation is longer.
  button->ensurePolished();  // the style sheet's font
  button->setFixedWidth(qMax(buttonWidth, button->fontMetrics().horizontalAdvance(button->text()) + 2 * kButtonInset));
  column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return button;
}
