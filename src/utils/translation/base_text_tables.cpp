/*
 * Loads each text table on its first use and keeps it in a function-local static, so later callers
 * get a reference to the same table without another read.
 */
#include "utils/translation/base_text_tables.h"

#include "utils/common/background_job.h"
#include "utils/translation/text_table_reader.h"

// Resources of a static library must be registered by hand, from the global namespace.
static void registerTranslationTexts() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(translation_texts);
    return true;
  }();
  Q_UNUSED(registered);
}

namespace {

OrderedStringMap loadBaseTable(const char* path) {
  // Must come before the load: a ":/" path of this resource cannot be opened until it is
  // registered.
  registerTranslationTexts();
  return TextTableReader::load(QString::fromLatin1(path));
}

}  // namespace

const OrderedStringMap& BaseTextTables::chinese() {
  static const OrderedStringMap table = loadBaseTable(":/texts/zh_CN.json");
  return table;
}

const OrderedStringMap& BaseTextTables::english() {
  static const OrderedStringMap table = loadBaseTable(":/texts/en_US.json");
  return table;
}

void BaseTextTables::readAhead() {
  // The returned references are ignored, since the calls only serve to fill the two statics, whose
  // initialization C++ makes thread-safe.
  BackgroundJob::post([] {
    chinese();
    english();
  });
}

OrderedStringMap BaseTextTables::withOverrides(const OrderedStringMap& base, const OrderedStringMap& overrides) {
  OrderedStringMap table = base;
  for (const OrderedStringMap::Entry& e : overrides.entries()) table.insert(e.key, e.value);
  return table;
}
