/*
 * Writes one fixed preference key through SharedPrefs from a lazily created singleton.
 */
#include "utils/sharedprefs/sp_util.h"

#include "utils/sharedprefs/pref_keys.h"

SPUtil& SPUtil::instance() {
  static SPUtil util;
  return util;
}

void SPUtil::setInt(qint64 value) { SharedPrefs::setInt(PrefKeys::kTopicColor, value); }
