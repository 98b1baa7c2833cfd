/*
 * Maps the colour keys to roles and picks the set in force. The two sets live for the whole run,
 * so current() only moves a pointer between them, and a reference taken earlier keeps showing its
 * own theme.
 */
#include "common/theme_colors.h"

#include "common/theme_utils.h"
#include "utils/sharedprefs/shared_prefs.h"

// The role colours are copied out of `keys`, so `keys` must stay the first declared member:
// members are initialised in declaration order.
ThemeColors::ThemeColors(bool dark)
    : keys(dark),
      background(keys.COLOR_1E1F22_FFFFFF),
      surface(keys.COLOR_2A2E34_F7F9FB),
      canvas(keys.COLOR_111111_EAEEF0),
      windowBar(keys.COLOR_1E1F22_F7F9FB),
      rowSelected(keys.COLOR_3A3529_F9F0E5),
      tabSelected(keys.COLOR_111111_EEF1F3),
      quoteRowSelected(keys.COLOR_283139_EFF6FC),
      quoteRowSelectedBorder(keys.COLOR_3D5573_CFE3EB),
      menuSelected(keys.COLOR_393F48_E3EDF5),
      scrollTrack(keys.COLOR_111111_F1F3F4),
      scrollThumb(keys.COLOR_2A2E34_DDE1E6),
      toast(keys.COLOR_393F48_E3EDF5),
      textPrimary(keys.COLOR_FFFFFF_2222222),
      textSecondary(keys.COLOR_8D9CAC_666666),
      textMuted(keys.COLOR_67737D_ADB5BE),
      textFaint(keys.COLOR_67737D_8D9CAC),
      textColumnTitle(keys.HASH_COLOR_C5CDD8_555555),
      quoteName(keys.HASH_COLOR_FCBD31_DD8A06),
      quoteUnchanged(keys.HASH_COLOR_C5CDD8_222222),
      textSettings(keys.COLOR_EEEEEE_222222),
      iconSecondary(keys.COLOR_A0ABB5_7A8590),
      divider(keys.COLOR_2A2E34_EAEEF0),
      outline(keys.COLOR_2A2E34_DDE1E6),
      boxBorder(keys.HASH_COLOR_34393F_AAADB3),
      inputBorder(keys.HASH_COLOR_4F535A_B9B9B9),
      rowBorder(keys.COLOR_292D32_EEF1F3),
      accent(keys.COLOR_F4B019_DD8A06) {}

const ThemeColors& ThemeColors::of(bool dark) {
  static const ThemeColors darkSet(true);
  static const ThemeColors lightSet(false);
  return dark ? darkSet : lightSet;
}

const ThemeColors& ThemeColors::current() {
  // The theme in force depends on the stored "topicColor" and the theme last
  // applied; both are checked by counter and flag, so the stored value is
  // read again only after the store or the applied theme changed.
  static const ThemeColors* active = nullptr;
  static quint64 seenRevision = 0;
  static bool seenApplied = true;
  const quint64 revision = SharedPrefs::revision();
  const bool applied = ThemeUtils::applicationThemeIsDark();
  // The null check forces the first lookup, so the starting values of the two seen variables do
  // not matter. Both later checks are needed: storing 1 under a dark applied theme moves the
  // revision but still yields the dark set, and the flag change in changeTheme() then brings the
  // light one.
  if (!active || revision != seenRevision || applied != seenApplied) {
    active = &of(ThemeUtils::isDark());
    seenRevision = revision;
    seenApplied = applied;
  }
  return *active;
}
