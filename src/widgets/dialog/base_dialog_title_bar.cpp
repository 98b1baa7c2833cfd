/*
 * Builds a dialog's top row: logo, bold title, a stretch that pushes the cross to the right edge,
 * and the cross. Theme colours are read once, in the constructor. A click on the cross runs the
 * stored callback, and nothing here closes a window.
 */
#include "widgets/dialog/base_dialog_title_bar.h"

#include "common/theme_colors.h"
#include "customers/customer_config_manager.h"
#include "utils/common/file_util.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/palette_colors.h"
#include "widgets/window/window_frame_part.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

BaseDialogTitleBar::BaseDialogTitleBar(const QString& title, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose)) {
  const ThemeColors& colors = ThemeColors::current();
  setFixedHeight(kHeight);
  WindowFramePart::mark(this);
  // A plain child widget does not fill its own background by default; without this the Window
  // colour set next would not show.
  setAutoFillBackground(true);
  PaletteColors::set(this, QPalette::Window, colors.surface);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kLeading, 0, kTrailing, 0);
  row->setSpacing(0);

  auto* logo = new QLabel(this);
  logo->setFixedSize(kLogoSize, kLogoSize);
  // The picture is stretched to the 24 px square whatever its own size, without keeping its
  // proportions.
  logo->setScaledContents(true);
  logo->setPixmap(QPixmap(FileUtil::assetPath(logoPath())));
  row->addWidget(logo);
  row->addSpacing(kLogoGap);

  title_ = new QLabel(title, this);
  // A label otherwise guesses whether its text is rich text, and a title containing markup would
  // be rendered instead of shown as typed.
  title_->setTextFormat(Qt::PlainText);
  QFont font = title_->font();
  font.setPixelSize(kTitleFontSize);
  font.setBold(true);
  title_->setFont(font);
  PaletteColors::set(title_, QPalette::WindowText, colors.textPrimary);
  row->addWidget(title_);
  row->addStretch(1);

  close_ = new CrossButton(kCloseSize, colors.iconSecondary, this);
  row->addWidget(close_);
  connect(close_, &QAbstractButton::clicked, this, [this] { safeCall(onClose_, "title bar close"); });
}

// Empty until the customer configuration is initialized, which keeps a title bar built earlier
// from reading it; the logo label holds its place in the row either way.
QString BaseDialogTitleBar::logoPath() {
  if (!CustomerConfigManager::isInitialized()) return {};
  return CustomerConfigManager::customerConfig().pictureFolder() + QStringLiteral("my_logo.png");
}
