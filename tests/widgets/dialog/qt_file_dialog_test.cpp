// The platform's file dialog as the client runs it: modal, with an event
// loop of its own, inside which a session may end and close the window the
// dialog belongs to.
#include "widgets/dialog/qt_file_dialog.h"
#include "widgets/widget_test_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QFileDialog* shownFileDialog() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

// Runs `step` once, inside the file dialog's own event loop, as soon as it shows.
void whenShown(std::function<void(QFileDialog*)> step) {
  auto* timer = new QTimer();
  timer->setInterval(1);
  QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step)] {
    QFileDialog* dialog = shownFileDialog();
    if (!dialog) return;
    timer->stop();
    timer->deleteLater();
    step(dialog);
  });
  timer->start();
}

enum class FileDialogKind { kOpen, kSave };

std::optional<QString> askThrough(QtFileDialog& files, FileDialogKind kind) {
  return kind == FileDialogKind::kOpen ? files.open(QStringLiteral("pdf协议"), QStringLiteral("PDF (*.pdf)"))
                                       : files.save(QStringLiteral("导出"), QStringLiteral("../成交汇总.csv"));
}

class QtFileDialogTest : public ::testing::TestWithParam<FileDialogKind> {
 protected:
  void TearDown() override { drainEvents(); }

  QtFileDialog files;
};

TEST_P(QtFileDialogTest, AnAnsweredDialogGivesThePathChosen) {
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("协议.pdf"));
  QFile pdf(existing);
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.close();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_TRUE(QDir().mkpath(documents));
  QString offered;
  whenShown([&](QFileDialog* dialog) {
    if (GetParam() == FileDialogKind::kOpen) {
      dialog->selectFile(existing);
    } else {
      offered = dialog->selectedFiles().value(0);
    }
    static_cast<QDialog*>(dialog)->accept();
  });
  const std::optional<QString> path = askThrough(files, GetParam());
  if (GetParam() == FileDialogKind::kOpen) {
    EXPECT_EQ(path, existing);
  } else {
    // The name part of the suggestion, in the documents folder.
    EXPECT_EQ(offered, QDir(documents).filePath(QStringLiteral("成交汇总.csv")));
    EXPECT_EQ(path, offered);
  }
  EXPECT_EQ(shownFileDialog(), nullptr);
}

// The session's end closes the file dialogs it finds open: the dialog goes
// at once and answers as cancelled, whatever was selected in it.
TEST_P(QtFileDialogTest, ClosingEveryDialogEndsTheOpenOneAsCancelled) {
  whenShown([&](QFileDialog* dialog) {
    dialog->selectFile(QStringLiteral("/tmp/chosen.csv"));
    files.closeAll();
    EXPECT_FALSE(dialog->isVisible());
    if (dialog->isVisible()) dialog->reject();  // rather than wait for ever
  });
  EXPECT_EQ(askThrough(files, GetParam()), std::nullopt);
  EXPECT_EQ(shownFileDialog(), nullptr);
}

// A file dialog over a dialog (the deposit's receipt, the contract's
// agreement) whose window the session's end closes and deletes inside the
// file dialog's own event loop: the file dialog goes with its window, and
// answers nothing.
TEST_P(QtFileDialogTest, ADialogWhoseWindowIsDeletedInsideItsLoopAnswersNothing) {
  auto window = makeTestWindow();
  QPointer<QDialog> over = new QDialog(window.get());
  over->setAttribute(Qt::WA_DeleteOnClose);
  over->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(over.data()));
  QApplication::setActiveWindow(over);
  QPointer<QFileDialog> asked;
  whenShown([&](QFileDialog* dialog) {
    asked = dialog;
    files.closeAll();
    over->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  EXPECT_EQ(askThrough(files, GetParam()), std::nullopt);
  EXPECT_TRUE(over.isNull());
  EXPECT_TRUE(asked.isNull());
}

INSTANTIATE_TEST_SUITE_P(Kinds, QtFileDialogTest, ::testing::Values(FileDialogKind::kOpen, FileDialogKind::kSave),
                         [](const auto& info) {
                           return std::string(info.param == FileDialogKind::kOpen ? "Open" : "Save");
                         });

}  // namespace
