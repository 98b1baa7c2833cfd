/*
 * Resolves a whole set of view colours in one construction. The default constructor asks
 * ThemeUtils for the theme and hands the answer to the constructor taking a flag, which passes
 * that same flag with each key to the shared QDThemeColor. The resulting QColor values are stored
 * in the object. Nothing links a set back to the tables or the theme, so one built before a theme
 * change keeps its old colours.
 */
#include "common/qd_color_config.h"

#include "common/qd_theme_color.h"

#include "common/theme_utils.h"

namespace {

// The key is matched as text, so the compiler cannot catch a misspelt one. Keys must stay exactly
// as the tables spell them, including the leading "#" that the HASH_ members drop and the seven
// digits at the end of "COLOR_FFFFFF_2222222"; the digits in a name are not parsed here.
QColor color(bool dark, const char* key) {
  return QDThemeColor::instance().configColor(QString::fromLatin1(key), dark);
}

}  // namespace

// With "topicColor" newly stored as 1 while the applied theme is still dark, isDark() answers
// true, so a set built at that moment is dark. Only after changeTheme() has cleared the applied
// flag does this constructor pick the light table.
QDColorConfig::QDColorConfig() : QDColorConfig(ThemeUtils::isDark()) {}

// One theme reading for the whole set, so its members never mix tables.
QDColorConfig::QDColorConfig(bool dark)
    : COLOR_1E1F22_FFFFFF(color(dark, "COLOR_1E1F22_FFFFFF")),
      COLOR_FFFFFF_2222222(color(dark, "COLOR_FFFFFF_2222222")),
      COLOR_1E1F22_F7F9FB(color(dark, "COLOR_1E1F22_F7F9FB")),
      COLOR_111111_EAEEF0(color(dark, "COLOR_111111_EAEEF0")),
      COLOR_2A2E34_EAEEF0(color(dark, "COLOR_2A2E34_EAEEF0")),
      COLOR_67737D_ADB5BE(color(dark, "COLOR_67737D_ADB5BE")),
      COLOR_2A2E34_F7F9FB(color(dark, "COLOR_2A2E34_F7F9FB")),
      COLOR_A0ABB5_7A8590(color(dark, "COLOR_A0ABB5_7A8590")),
      COLOR_F4B019_DD8A06(color(dark, "COLOR_F4B019_DD8A06")),
      COLOR_111111_EEF1F3(color(dark, "COLOR_111111_EEF1F3")),
      COLOR_C5CDD8_888888(color(dark, "COLOR_C5CDD8_888888")),
      COLOR_2A2E34_F1F6FB(color(dark, "COLOR_2A2E34_F1F6FB")),
      COLOR_111111_F1F3F4(color(dark, "COLOR_111111_F1F3F4")),
      COLOR_283139_EFF6FC(color(dark, "COLOR_283139_EFF6FC")),
      COLOR_3D5573_CFE3EB(color(dark, "COLOR_3D5573_CFE3EB")),
      COLOR_2A2E34_DDE1E6(color(dark, "COLOR_2A2E34_DDE1E6")),
      COLOR_393F48_E3EDF5(color(dark, "COLOR_393F48_E3EDF5")),
      COLOR_67737D_8D9CAC(color(dark, "COLOR_67737D_8D9CAC")),
      COLOR_3A3529_F9F0E5(color(dark, "COLOR_3A3529_F9F0E5")),
      COLOR_FB5B51_E14137(color(dark, "COLOR_FB5B51_E14137")),
      COLOR_8D9CAC_666666(color(dark, "COLOR_8D9CAC_666666")),
      COLOR_D4E8FF_212326(color(dark, "COLOR_D4E8FF_212326")),
      COLOR_EEEEEE_555555(color(dark, "COLOR_EEEEEE_555555")),
      COLOR_FFB535_F4B019(color(dark, "COLOR_FFB535_F4B019")),
      COLOR_FFFFFF_67737D(color(dark, "COLOR_FFFFFF_67737D")),
      HASH_COLOR_111111_F9F0E5(color(dark, "#COLOR_111111_F9F0E5")),
      HASH_COLOR_292623_FDF8F2(color(dark, "#COLOR_292623_FDF8F2")),
      COLOR_8D9CAC_555555(color(dark, "COLOR_8D9CAC_555555")),
      HASH_COLOR_5C5034_EDD5A1(color(dark, "#COLOR_5C5034_EDD5A1")),
      HASH_COLOR_284B66_C9E0F6(color(dark, "#COLOR_284B66_C9E0F6")),
      HASH_COLOR_7C3C38_F7DBDA(color(dark, "#COLOR_7C3C38_F7DBDA")),
      HASH_COLOR_C5CDD8_222222(color(dark, "#COLOR_C5CDD8_222222")),
      HASH_COLOR_FFFFFF_222222(color(dark, "#COLOR_FFFFFF_222222")),
      HASH_COLOR_2A2E34_F9F0E5(color(dark, "#COLOR_2A2E34_F9F0E5")),
      COLOR_FFFFFF_555555(color(dark, "COLOR_FFFFFF_555555")),
      COLOR_A1ADBA_818B95(color(dark, "COLOR_A1ADBA_818B95")),
      HASH_COLOR_C5CDD8_555555(color(dark, "#COLOR_C5CDD8_555555")),
      COLOR_292D32_EEF1F3(color(dark, "COLOR_292D32_EEF1F3")),
      COLOR_EEEEEE_222222(color(dark, "COLOR_EEEEEE_222222")),
      COLOR_1E6FAF_2992E4(color(dark, "COLOR_1E6FAF_2992E4")),
      COLOR_323436_B9B9B9(color(dark, "COLOR_323436_B9B9B9")),
      HASH_COLOR_F4B019_F2BE49(color(dark, "#COLOR_F4B019_F2BE49")),
      HASH_COLOR_FCBD31_DD8A06(color(dark, "#COLOR_FCBD31_DD8A06")),
      HASH_COLOR_67737D_A5ADB5(color(dark, "#COLOR_67737D_A5ADB5")),
      HASH_COLOR_4F535A_B9B9B9(color(dark, "#COLOR_4F535A_B9B9B9")),
      HASH_COLOR_323436_DCDCDC(color(dark, "#COLOR_323436_DCDCDC")),
      HASH_COLOR_34393F_AAADB3(color(dark, "#COLOR_34393F_AAADB3")),
      HASH_COLOR_4F535A_EEF1F3(color(dark, "#COLOR_4F535A_EEF1F3")),
      HASH_COLOR_2A2E34_EEF1F3(color(dark, "#COLOR_2A2E34_EEF1F3")) {}
