#pragma once

#include <QColor>

// The colour set of the desktop views, resolved from the active theme when
// built and never updated: a view builds a fresh one each time it builds, so
// a rebuild after a theme change picks up the other table.
//
// One member per colour key. Keys beginning with "#" are distinct keys; their
// members carry the prefix HASH_ in place of the "#" ("#COLOR_111111_F9F0E5"
// → HASH_COLOR_111111_F9F0E5).
class QDColorConfig {
 public:
  QDColorConfig();
  // The set of the given theme, whatever is active.
  explicit QDColorConfig(bool dark);

  QColor COLOR_1E1F22_FFFFFF;
  QColor COLOR_FFFFFF_2222222;
  QColor COLOR_1E1F22_F7F9FB;
  QColor COLOR_111111_EAEEF0;
  QColor COLOR_2A2E34_EAEEF0;
  QColor COLOR_67737D_ADB5BE;
  QColor COLOR_2A2E34_F7F9FB;
  QColor COLOR_A0ABB5_7A8590;
  QColor COLOR_F4B019_DD8A06;
  QColor COLOR_111111_EEF1F3;
  QColor COLOR_C5CDD8_888888;
  QColor COLOR_2A2E34_F1F6FB;
  QColor COLOR_111111_F1F3F4;
  QColor COLOR_283139_EFF6FC;
  QColor COLOR_3D5573_CFE3EB;
  QColor COLOR_2A2E34_DDE1E6;
  QColor COLOR_393F48_E3EDF5;
  QColor COLOR_67737D_8D9CAC;
  QColor COLOR_3A3529_F9F0E5;
  QColor COLOR_FB5B51_E14137;
  QColor COLOR_8D9CAC_666666;
  QColor COLOR_D4E8FF_212326;
  QColor COLOR_EEEEEE_555555;
  QColor COLOR_FFB535_F4B019;
  QColor COLOR_FFFFFF_67737D;
  QColor HASH_COLOR_111111_F9F0E5;
  QColor HASH_COLOR_292623_FDF8F2;
  QColor COLOR_8D9CAC_555555;
  QColor HASH_COLOR_5C5034_EDD5A1;
  QColor HASH_COLOR_284B66_C9E0F6;
  QColor HASH_COLOR_7C3C38_F7DBDA;
  QColor HASH_COLOR_C5CDD8_222222;
  QColor HASH_COLOR_FFFFFF_222222;
  QColor HASH_COLOR_2A2E34_F9F0E5;
  QColor COLOR_FFFFFF_555555;
  QColor COLOR_A1ADBA_818B95;
  QColor HASH_COLOR_C5CDD8_555555;
  QColor COLOR_292D32_EEF1F3;
  QColor COLOR_EEEEEE_222222;
  QColor COLOR_1E6FAF_2992E4;
  QColor COLOR_323436_B9B9B9;
  QColor HASH_COLOR_F4B019_F2BE49;
  QColor HASH_COLOR_FCBD31_DD8A06;
  QColor HASH_COLOR_67737D_A5ADB5;
  QColor HASH_COLOR_4F535A_B9B9B9;
  QColor HASH_COLOR_323436_DCDCDC;
  QColor HASH_COLOR_34393F_AAADB3;
  QColor HASH_COLOR_4F535A_EEF1F3;
  QColor HASH_COLOR_2A2E34_EEF1F3;
};
