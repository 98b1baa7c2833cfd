#include "pages/setting/setting_sign_out.h"

#include "utils/http/session_end.h"

namespace SettingSignOut {

void local() { SessionEnd::endSession(); }

void afterServer() { SessionEnd::endSession(SessionEnd::Window::kRestoreNormal); }

}  // namespace SettingSignOut
