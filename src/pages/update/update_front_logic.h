#pragma once

#include "pages/update/update_front_state.h"

#include <QObject>
#include <QString>

#include <functional>

// Controller of the update prompt: hands over to the updater program. It
// writes the download address to "updateUrl" in the documents folder,
// starts "update/<updater name>" from the client's own folder and ends the
// client two seconds later.
class UpdateFrontLogic final : public QObject {
 public:
  static constexpr int kExitDelayMs = 2000;

  explicit UpdateFrontLogic(QObject* parent = nullptr);

  UpdateFrontState state;

  // The hand-off. An address that is not an absolute http(s) address, or
  // holds a control character, starts nothing. Once the updater started,
  // further calls do nothing. Failures are logged and shown as a toast, and
  // the client keeps running. Answers whether the updater started.
  bool goToUpdate(const QString& url);
  // "不再提醒" and the cross: closes the prompt (which ends this controller).
  void getCancelUpdate();

  bool handOffStarted() const { return handOffStarted_; }
  // What the prompt runs to close itself.
  void setCloseHandler(std::function<void()> close) { close_ = std::move(close); }

  // The updater program: <client folder>/update/<updater name>.
  static QString updaterPath();
  static bool isSafeAddress(const QString& url);

  // The folder the updater is found in (empty: the client executable's) and
  // how the client ends (empty: QCoreApplication::exit). For tests.
  static void setClientFolder(const QString& folder);
  static QString clientFolder();
  static void setExitFunction(std::function<void(int)> exit);

 private:
  void fail(const char* why);

  bool handOffStarted_ = false;
  std::function<void()> close_;
};
