#pragma once

#include "customers/customer_config_manager.h"
#include "pages/update/update_front_logic.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_toast.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The hand-off's surroundings for a test: documents in a temporary folder,
// time on the fake clock, toasts recorded, and the client's end recorded
// instead of happening.
class UpdateHandOffEnvironment {
 public:
  UpdateHandOffEnvironment() {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    FileUtil::setDocumentsFolder(documents.path());
    UpdateFrontLogic::setExitFunction([this](int code) { exits << code; });
  }
  ~UpdateHandOffEnvironment() {
    UpdateFrontLogic::setExitFunction({});
    UpdateFrontLogic::setClientFolder({});
    FileUtil::setDocumentsFolder({});
    Texts::clearLocale();
  }

  std::optional<QByteArray> updateUrlContent() const {
    QFile file(FileUtil::updateUrlFilePath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
  }

  QTemporaryDir documents;
  FakeClock clock;
  FakeToast toast;
  QList<int> exits;
};
