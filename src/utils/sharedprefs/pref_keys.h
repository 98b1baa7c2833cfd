#pragma once

// Every preference key of the client. Types and reader defaults:
//   kToken            text     "" (REST, upload, export); absent in the trade-socket login
//   kUserId           integer  0
//   kMobile, kEmail   text     (written, never read)
//   kEmailLogin       flag     false   (through DBManager.isEmailLogin/setEmailLogin)
//   kIsDelayMarket    flag     true
//   kIsRunning        flag     false
//   kLanguage         integer  0       (0 Chinese, 1 English)
//   kTopicColor       integer  2 in ThemeUtils, 0 in the splash and display settings;
//                              1 light, 2 dark; written only by SPUtil::setInt
//   kHomeEnvironment  integer  0       (0 production, 1 QA, 2 development; never written)
//   kIsFirstRun       flag     true    (never written)
//   kLoginType        integer  1       (1 e-mail code, 2 password)
//   kLoginEmail, kLoginAccount, kLoginEmailX   text ""
//   kRememberAccount  flag     false
// Nothing deletes keys; signing out only sets kEmailLogin false.
namespace PrefKeys {
inline constexpr char kToken[] = "token";
inline constexpr char kUserId[] = "userId";
inline constexpr char kMobile[] = "mobile";
inline constexpr char kEmail[] = "email";
inline constexpr char kEmailLogin[] = "emailLogin";
inline constexpr char kIsDelayMarket[] = "isDelayMarket";
inline constexpr char kIsRunning[] = "isRunning";
inline constexpr char kLanguage[] = "language";
inline constexpr char kTopicColor[] = "topicColor";
inline constexpr char kHomeEnvironment[] = "HOME_ENVIRONMENT";
inline constexpr char kIsFirstRun[] = "isFirstRun_v1.0.0";
inline constexpr char kLoginType[] = "loginType";
inline constexpr char kLoginEmail[] = "loginEmail";
inline constexpr char kLoginAccount[] = "loginAccount";
inline constexpr char kLoginEmailX[] = "loginEmailX";
inline constexpr char kRememberAccount[] = "rememberAccount";
}  // namespace PrefKeys
