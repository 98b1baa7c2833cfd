/*
 * Finds the text for a key by passing over the customer's tables with ever looser matches on the
 * locale name. The current locale, the list of missed keys and the notifier are process-wide
 * statics without locking. A locale change is stored first and announced afterwards, and only when
 * the name really differs.
 */
#include "utils/translation/texts.h"

#include "utils/translation/messages.h"
#include "utils/translation/text_locale_notifier.h"

#include <algorithm>

namespace {

struct CurrentLocale {
  QString name;      // "<lang>_<COUNTRY>", or "<lang>" when the country is unknown
  QString language;  // the part before "_"
};

CurrentLocale& current() {
  static CurrentLocale locale;
  return locale;
}

// Tables are tried in list order, and a matching table that lacks the key does not end the search.
// The pointer returned leads into the table, so callers copy the text at once.
const QString* findIn(const QList<Messages::LocaleTable>& tables, const QString& key,
                      bool (*matches)(const QString& tableName, const CurrentLocale& locale)) {
  const CurrentLocale& locale = current();
  for (const Messages::LocaleTable& t : tables) {
    if (!matches(t.name, locale)) continue;
    if (const QString* text = t.table->find(key)) return text;
  }
  return nullptr;
}

bool sameLocale(const QString& tableName, const CurrentLocale& locale) { return tableName == locale.name; }

// The underscore makes the whole language code count: "fi" matches "fi_FI" but not "fil_PH".
bool sameLanguage(const QString& tableName, const CurrentLocale& locale) {
  return tableName == locale.language || tableName.startsWith(locale.language + QLatin1Char('_'));
}

QStringList& missed() {
  static QStringList keys;
  return keys;
}

// A miss shows the fallback to a reader of another language: counted only
// where that fallback is Chinese.
void noteMiss(const QString& key, const QString& shown) {
  if (current().language == QLatin1String("zh") || !Texts::holdsChinese(shown) || missed().contains(key)) return;
  missed().append(key);
}

bool fallbackLocale(const QString& tableName, const CurrentLocale&) { return tableName == Messages::fallbackLocale(); }

}  // namespace

QString Texts::tr(const QString& key) {
  // Returns before the tables are asked for, so texts work without a customer configuration while
  // no locale is set.
  if (!hasLocale()) return key;
  const QList<Messages::LocaleTable> tables = Messages::keys();
  // For "en_GB" the first pass finds no table of that name and the second takes "en_US".
  for (auto matches : {sameLocale, sameLanguage}) {
    if (const QString* text = findIn(tables, key, matches)) return *text;
  }
  // This pass ignores the current locale, so "fr_FR" gets the Chinese table's text here and the
  // key is noted as missed.
  const QString* fallback = findIn(tables, key, fallbackLocale);
  const QString shown = fallback ? *fallback : key;
  noteMiss(key, shown);
  return shown;
}

QString Texts::tr(const QString& key, const QStringList& args) { return fill(tr(key), args); }

// Has no Chinese fallback pass and never calls noteMiss, unlike tr.
QString Texts::serverWord(const QString& word) {
  if (!hasLocale() || current().language == QLatin1String("zh")) return word;
  const QList<Messages::LocaleTable> tables = Messages::keys();
  for (auto matches : {sameLocale, sameLanguage}) {
    if (const QString* text = findIn(tables, word, matches)) return *text;
  }
  return word;
}

QString Texts::fill(QString text, const QStringList& args) {
  static const QString placeholder = QStringLiteral("%s");
  for (const QString& arg : args) {
    // Searches from the start each time, as earlier placeholders are already replaced: "%s/%s"
    // with "a" and "b" becomes "a/%s", then "a/b".
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0) break;
    text.replace(at, placeholder.size(), arg);
  }
  return text;
}

void Texts::setLocale(const QString& name) { setLocale(QLocale(name)); }

void Texts::setLocale(const QLocale& locale) {
  CurrentLocale next;
  // The name is rebuilt from QLocale's codes, so "en-US" and "en_US" both end as "en_US" and
  // compare equal to the table names.
  next.language = QLocale::languageToCode(locale.language());
  next.name = next.language;
  if (locale.territory() != QLocale::AnyTerritory) {
    next.name += QLatin1Char('_') + QLocale::territoryToCode(locale.territory());
  }
  // Compared before the old value is overwritten; the signal follows the assignment so that slots
  // calling tr already get the new language.
  const bool changed = next.name != current().name;
  current() = next;
  if (changed) Q_EMIT notifier()->localeChanged(next.name);
}

void Texts::clearLocale() {
  if (!hasLocale()) return;
  current() = CurrentLocale{};
  Q_EMIT notifier()->localeChanged(QString());
}

bool Texts::hasLocale() { return !current().name.isEmpty(); }

QString Texts::localeName() { return current().name; }

bool Texts::isChineseLocale() { return current().name == QLatin1String("zh_CN"); }

QStringList Texts::missedKeys() { return missed(); }

void Texts::clearMissedKeys() { missed().clear(); }

bool Texts::holdsChinese(const QString& text) {
  // Tests UTF-16 units against two ideograph blocks: "行" (0x884C) counts, while full-width
  // punctuation such as "，" (0xFF0C) does not.
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF);
  });
}

TextLocaleNotifier* Texts::notifier() {
  static TextLocaleNotifier* instance = new TextLocaleNotifier();  // lives for the whole process
  return instance;
}
