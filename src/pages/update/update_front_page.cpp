/*
 * Builds the update prompt as one column on a fixed-size panel: header, picture, version line and
 * buttons, set apart by fixed spacings. The offer's force flag decides whether the user gets a way
 * to decline; when it is set, close_ and later_ stay null. Clicks go to the logic object, which
 * either starts the hand-off or runs the close handler that the constructor installed.
 */
#include "pages/update/update_front_page.h"

#include "common/fixed_colors.h"
#include "customers/customer_config_manager.h"
#include "pages/update/update_front_logic.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/controls/circle_image.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Without an initialised customer configuration there is no picture folder to ask for, so the path
// comes back empty.
QString customerPicture(const QString& name) {
  if (!CustomerConfigManager::isInitialized()) return {};
  return CustomerConfigManager::customerConfig().pictureFolder() + name;
}

}  // namespace

// logic_ is created in the initialiser list because buildHeader and addButtons connect to it. As a
// child of the dialog it is deleted with it, which is why its close handler may capture this.
UpdateFrontPage::UpdateFrontPage(QWidget* window, const UpdateOffer& offer)
    : Dialog(window, Backdrop::IgnoreTaps), offer_(offer), logic_(new UpdateFrontLogic(this)) {
  // A forced update has no way out, not even the main window's F6.
  setDismissibleByShortcut(!offer_.force);
  logic_->setCloseHandler([this] { close(); });
  panel()->setFixedSize(kWidth, kHeight);
  PaletteColors::set(panel(), QPalette::Window, QColor::fromRgba(kBackground));

  panelLayout()->addWidget(buildHeader());
  panelLayout()->addSpacing(kPictureTop);
  auto* picture = new QLabel(panel());
  picture->setFixedSize(kPictureSize, kPictureSize);
  // Stretches the pixmap to the whole square; a picture that is not square would lose its
  // proportions.
  picture->setScaledContents(true);
  picture->setPixmap(QPixmap(FileUtil::assetPath(customerPicture(QStringLiteral("update_back.png")))));
  panelLayout()->addWidget(picture, 0, Qt::AlignHCenter);

  panelLayout()->addSpacing(kLineTop);
  line_ = new QLabel(Texts::tr(QStringLiteral("发现版本可更新x"), {offer_.versionName}), panel());
  // The version name comes from the server's reply, and plain text keeps QLabel from reading
  // markup in it.
  line_->setTextFormat(Qt::PlainText);
  line_->setWordWrap(true);
  line_->setAlignment(Qt::AlignCenter);
  QFont lineFont = line_->font();
  lineFont.setPixelSize(kLineFontSize);
  line_->setFont(lineFont);
  PaletteColors::set(line_, QPalette::WindowText, QColor::fromRgba(kLineColor));
  panelLayout()->addWidget(line_);

  panelLayout()->addSpacing(kButtonsTop);
  addButtons();
  // Takes up the height left over, so the items above keep their exact spacings.
  panelLayout()->addStretch(1);
}

UpdateFrontPage* UpdateFrontPage::presentOver(QWidget* window, const UpdateOffer& offer) {
  return Dialog::presentNew<UpdateFrontPage>(window, offer);
}

QWidget* UpdateFrontPage::buildHeader() {
  auto* header = new QWidget(panel());
  header->setFixedHeight(kHeaderHeight);
  // A plain child widget does not paint its Window colour unless it fills its own background.
  header->setAutoFillBackground(true);
  PaletteColors::set(header, QPalette::Window, QColor::fromRgba(kHeaderBackground));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(kHeaderInsetH, kHeaderInsetV, kHeaderInsetH, kHeaderInsetV);
  row->setSpacing(0);
  row->addWidget(new CircleImage(customerPicture(QStringLiteral("logo_tarvo.png")), kLogoSize, header));
  row->addSpacing(kLogoGap);
  auto* title = new QLabel(Texts::tr(QStringLiteral("发现新版本")), header);
  title->setTextFormat(Qt::PlainText);
  QFont font = title->font();
  font.setPixelSize(kTitleFontSize);
  font.setWeight(QFont::Black);
  title->setFont(font);
  PaletteColors::set(title, QPalette::WindowText, QColor::fromRgba(FixedColors::kUpdateTitle));
  row->addWidget(title);
  row->addStretch(1);
  if (!offer_.force) {
    close_ = new CrossButton(kCloseSize, QColor::fromRgba(FixedColors::kUpdateTitle), header);
    connect(close_, &QAbstractButton::clicked, logic_, &UpdateFrontLogic::getCancelUpdate);
    row->addWidget(close_);
  }
  return header;
}

void UpdateFrontPage::addButtons() {
  auto* row = new QHBoxLayout;
  row->setSpacing(kButtonSpacing);
  update_ = new DialogButton(Texts::tr(QStringLiteral("立即更新")), QColor::fromRgba(kAccent),
                             QColor::fromRgba(kUpdateText), panel());
  // With logic_ as the context the connection ends when the logic is destroyed.
  connect(update_, &QPushButton::clicked, logic_, [this] { logic_->goToUpdate(offer_.url); });
  if (offer_.force) {
    // One button filling the width between the insets, narrower insets where
    // its text (an English one) needs more than that width.
    const int width = qMax(kWidth - 2 * kForcedInset, update_->width());
    // The text width available is 334 - 2 * 127 = 80. A button needing 101 keeps 101: the left
    // inset is 233 / 2 = 116 and the right margin takes the remaining 117, so the odd pixel is not
    // lost.
    const int inset = (kWidth - width) / 2;
    row->setContentsMargins(inset, 0, kWidth - width - inset, 0);
    update_->setFixedWidth(width);
    row->addWidget(update_);
  } else {
    later_ = new DialogButton(Texts::tr(QStringLiteral("不再提醒")), QColor::fromRgba(kLaterBackground),
                              QColor::fromRgba(FixedColors::kUpdateLaterText), panel());
    connect(later_, &QPushButton::clicked, logic_, &UpdateFrontLogic::getCancelUpdate);
    // Equal stretches before and after the pair keep it centred whatever the width of the
    // translated texts.
    row->addStretch(1);
    row->addWidget(later_);
    row->addWidget(update_);
    row->addStretch(1);
  }
  panelLayout()->addLayout(row);
}
