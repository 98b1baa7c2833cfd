/*
 * Runs the steps from picking a PDF to attaching it to a contract. choosePdf leads to uploadPdf,
 * which checks the file and stores the server's descriptor in the state; uploadOption later sends
 * that descriptor with the contract id. Picking and attaching first pass through unlessFrozen, so
 * their work may run later than the call. A successful attach closes the dialog and then reloads
 * the contract list.
 */
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_logic.h"

#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "utils/common/file_signature.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QFile>
#include <QFileInfo>

OptionPopDetailLogic::OptionPopDetailLogic(OptionDetailServices services)
    : services_(std::move(services)), state_(std::make_unique<OptionPopDetailState>()) {}

OptionPopDetailLogic::~OptionPopDetailLogic() = default;

void OptionPopDetailLogic::onClose() { beginClose(); }

void OptionPopDetailLogic::unlessFrozen(std::function<void()> step) {
  // Without a frozen check the step runs at once, inside the call; otherwise it waits for the
  // answer.
  if (!services_.isFrozen) return step();
  services_.isFrozen(this, bound([this, step = std::move(step)](bool frozen) {
                       if (!frozen) return step();
                       if (services_.showFreezeTips) services_.showFreezeTips();
                     }));
}

std::optional<QString> OptionPopDetailLogic::pdfRefusal(const QString& path) {
  const QString wrongType = QStringLiteral("文件格式不正确");
  const QFileInfo info(path);
  // suffix() looks past the last dot only: "a.PDF" passes, "a.pdf.txt" does not.
  if (!info.isFile() || !info.isReadable() || info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
    return wrongType;
  // A file of exactly 20 * 1024 * 1024 = 20971520 bytes still passes. Testing the size before the
  // content means an oversized file is never opened here.
  if (info.size() > kMaxPdfBytes) return QStringLiteral("文件过大");
  // The first bytes decide, whatever the name says.
  const std::optional<QByteArray> head = FileSignature::readHead(path);
  if (!head || FileSignature::of(*head) != FileSignature::Kind::Pdf) return wrongType;
  return std::nullopt;
}

void OptionPopDetailLogic::choosePdf() {
  unlessFrozen([this] {
    if (!services_.openPath) return;
    askModal([this] { return services_.openPath(Texts::tr(QStringLiteral("pdf协议")), QStringLiteral("PDF (*.pdf)")); },
             [this](const std::optional<QString>& path) {
               // A cancelled dialog leaves an earlier uploaded file in place.
               if (path && !path->isEmpty()) uploadPdf(*path, QFileInfo(*path).fileName());
             });
  });
}

void OptionPopDetailLogic::uploadPdf(const QString& path, const QString& fileName) {
  if (const std::optional<QString> refused = pdfRefusal(path)) {
    Seams::toast().toast(Texts::tr(*refused));
    return;
  }
  if (!services_.uploadOptionFile) return;
  // Only the base name travels as the file's name.
  services_.uploadOptionFile(this, path, QFileInfo(fileName).fileName(), bound([this](const RespOptionFile& reply) {
                               // Replaced on success only; a failed upload shows its message and
                               // the earlier descriptor stays usable.
                               state_->fileInfo = reply.data;
                               update();
                             }),
                             bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void OptionPopDetailLogic::uploadOption(qint64 id) {
  unlessFrozen([this, id] {
    // Tested after the frozen answer, so an upload that finishes during that wait still counts.
    if (!state_->fileInfo) {
      // In neither text table: both languages show the key.
      Seams::toast().toast(Texts::tr(QStringLiteral("请先上传pdf文件")));
      return;
    }
    if (!services_.submitOptionFile) return;
    ReqUploadOptionFile request;
    // The request carries one entry, naming the stored file by the descriptor from the upload
    // reply, not by the local path.
    request.file.append(UploadOptionFile{state_->fileInfo->fileName, state_->fileInfo->object_id});
    request.id = id;
    // A refusal reports nothing: the dialog stays with its file, to try again.
    services_.submitOptionFile(this, request, bound([this](const BaseResponse&) {
                                 // The reload outlives this controller, which the close deletes.
                                 const std::function<void()> reload = services_.reloadContracts;
                                 closeDialog();
                                 if (reload) reload();
                               }));
  });
}

void OptionPopDetailLogic::closeDialog() {
  // Emitted before the unregistering, because that deletes this controller and a signal could no
  // longer be sent from it.
  Q_EMIT closeRequested();
  if (owner_ != 0) ControllerRegistry::closeOwnedBy(owner_);
}
