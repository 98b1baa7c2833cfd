#include "pages/login/login_picture.h"

#include "customers/customer_config_manager.h"
#include "utils/common/file_util.h"

QString LoginPicture::path() {
  return FileUtil::assetPath(QStringLiteral("assets/pc/") + CustomerConfigManager::customerConfig().customerID() +
                             QStringLiteral("/login_bg@2x.png"));
}
