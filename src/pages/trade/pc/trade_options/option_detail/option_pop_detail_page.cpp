/*
 * Puts together the contract detail dialog and ties its life to that of its controller. The
 * constructor registers the controller under an owner of its own, builds the title bar and the
 * sheet, and adds the upload section for the agreement status. Clicks go to the controller; its
 * signals come back as close() or refreshUpload(), which redraws the icon and caption from the
 * controller's state. Either side may end first, so logic_ is a guarded pointer that is tested
 * before use.
 */
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"

#include "common/qd_theme_image.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_rows.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_sheet.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_logic.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "router/controller_registry.h"
#include "utils/common/file_util.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

OptionPopDetailPage::OptionPopDetailPage(QWidget* window, const OptionsPositionInfo& record, qint64 status,
                                         int detailType, OptionDetailServices services)
    : Dialog(window, Backdrop::IgnoreTaps) {
  auto* logic = new OptionPopDetailLogic(std::move(services));
  // The owner must be set before registration: the scope below uses it, and closeDialog later
  // passes the same number to unregister the controller.
  logic->setOwner(ControllerRegistry::dialogOwner());
  {
    // The scope covers just the put, so controllers registered afterwards do not fall under this
    // dialog's owner.
    ControllerRegistry::OwnerScope scope(logic->owner());
    ControllerRegistry::put(logic);
  }
  logic_ = logic;
  panel()->setFixedSize(OptionDetailRows::kWidth, OptionDetailRows::dialogHeight(record, status));
  titleBar_ =
      new BaseDialogTitleBar(Texts::tr(QStringLiteral("合约详情")),
                             QDLogic::forward(logic, [](OptionPopDetailLogic* l) { l->closeDialog(); }), panel());
  panelLayout()->addWidget(titleBar_);
  sheet_ = new OptionDetailSheet(OptionDetailRows::contract(record, status, detailType), record, panel());
  panelLayout()->addWidget(sheet_, 1);
  // A record without an id yields contract id 0, which the confirm button would then send.
  if (status == OptionDetailRows::kAgreementStatus) buildUpload(record.id ? qint64(*record.id) : 0);

  // Connected with the dialog as context, so the link ends by itself if the dialog is destroyed
  // first.
  connect(logic, &OptionPopDetailLogic::closeRequested, this, [this] { close(); });
  connect(logic, &QDLogic::updateRequested, this, [this] { refreshUpload(); });
  // The icon shown before an upload comes from the theme's images, so it has to be fetched again
  // when the theme changes.
  DisplayChanges::onTheme(this, [this] { refreshUpload(); });
}

OptionPopDetailPage::~OptionPopDetailPage() {
  // Closed another way than through the controller: it leaves with the dialog.
  if (logic_ && !logic_->isClosed()) ControllerRegistry::closeOwnedBy(logic_->owner());
}

OptionPopDetailPage* OptionPopDetailPage::open(QWidget* window, const OptionsPositionInfo& record, qint64 status,
                                               int detailType, OptionDetailServices services) {
  return Dialog::presentNew<OptionPopDetailPage>(window, record, status, detailType, std::move(services));
}

OptionPopDetailLogic* OptionPopDetailPage::logic() const { return logic_; }

void OptionPopDetailPage::buildUpload(qint64 contractId) {
  OptionPopDetailLogic* logic = logic_;
  upload_ = new QWidget(panel());
  auto* column = new QVBoxLayout(upload_);
  column->setContentsMargins(0, 10, 0, 16);
  column->setSpacing(6);
  icon_ = new QLabel(upload_);
  icon_->setFixedSize(kIconSize, kIconSize);
  icon_->setScaledContents(true);
  icon_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter watches the icon for mouse releases.
  icon_->installEventFilter(this);
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  caption_ = OptionFormLook::label(QString(), upload_, true, OptionDetailSheet::kFontSize);
  caption_->setAlignment(Qt::AlignCenter);
  column->addWidget(caption_, 0, Qt::AlignHCenter);
  column->addSpacing(8);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(20);
  buttons->addStretch(1);
  cancel_ = new RuvoButtonPage(OptionFormLook::outlinedButton(QStringLiteral("取消"), kButtonWidth), upload_);
  confirm_ = new RuvoButtonPage(OptionFormLook::filledButton(QStringLiteral("确定"), kButtonWidth), upload_);
  connect(cancel_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [](OptionPopDetailLogic* l) { l->closeDialog(); }));
  // contractId is captured by value when the section is built; the button keeps sending for that
  // contract as long as the dialog is open.
  connect(confirm_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [contractId](OptionPopDetailLogic* l) { l->uploadOption(contractId); }));
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  column->addLayout(buttons);
  panelLayout()->addWidget(upload_);
  // Gives the icon and caption their first contents, as both are created empty.
  refreshUpload();
}

void OptionPopDetailPage::refreshUpload() {
  // Theme changes arrive for dialogs without an upload section too, and may come after the
  // controller has gone.
  if (!upload_ || !logic_) return;
  const bool kept = logic_->state()->fileInfo.has_value();
  iconPicture_ = kept ? QStringLiteral("assets/pc/images/pdf_show.png")
                      : QDThemeImage::instance().configImage(QStringLiteral("pdf_upload"));
  icon_->setPixmap(QPixmap(FileUtil::assetPath(iconPicture_)));
  caption_->setText(Texts::tr(kept ? QStringLiteral("点击更换") : QStringLiteral("pdf协议")));
}

bool OptionPopDetailPage::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release of the left button while the controller is still open. The event is then
  // consumed; anything else goes on to the base dialog.
  if (watched == icon_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && logic_ && !logic_->isClosed()) {
    logic_->choosePdf();
    return true;
  }
  return Dialog::eventFilter(watched, event);
}
