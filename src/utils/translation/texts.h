#pragma once

// Looking up user-interface texts.
//
// Every text the client shows is named by its key, the Simplified Chinese
// source text ("行情", "最高委托x股"), and looked up in the current locale:
//
//   label->setText(Texts::tr("行情"));                        // "Markets" in en_US
//   toast(Texts::tr("最高委托x股", {QStringLiteral("1,000")})); // "最高委托1,000股" in zh_CN
//
// Write Texts::tr in full: inside a QObject class a bare tr() is QObject::tr.
//
// Lookup order: no current locale -> the key; the table "<lang>_<COUNTRY>"
// if it holds the key; a table of the same language ("en_GB" uses "en_US");
// the Chinese table; the key itself.
//
// Arguments fill the "%s" placeholders in order: each replaces the first
// "%s" still in the text (also one an earlier argument brought in); surplus
// arguments are dropped, surplus "%s" stay. Arguments are inserted literally.
//
// The current locale lives here: Texts::setLocale("en_US") switches it,
// Texts::localeName() reads it ("zh_CN", "en_US", or empty when none is set),
// and Texts::notifier() signals each change so that views can redraw.
//
// The tables need the customer configuration (CustomerConfigManager::init())
// once a locale is set. GUI thread only.

#include <QLocale>
#include <QString>
#include <QStringList>

class TextLocaleNotifier;

class Texts {
 public:
  static QString tr(const QString& key);
  static QString tr(const QString& key, const QStringList& args);
  // A word of the server's own vocabulary (an order's side, status or type,
  // a flow's status), which the local servers send in Chinese whatever the
  // language asked: in another language, the tables' text where they hold
  // the word, else the word as sent; in Chinese always the word as sent. A
  // word the tables lack is the server's data, not a missed key.
  static QString serverWord(const QString& word);

  // Fills the "%s" placeholders of text from args (see above).
  static QString fill(QString text, const QStringList& args);

  // Accepts "zh_CN", "en-US", "fr" ...; the name is parsed with QLocale.
  static void setLocale(const QString& name);
  static void setLocale(const QLocale& locale);
  static void clearLocale();
  static bool hasLocale();
  // "<lang>_<COUNTRY>" of the current locale, e.g. "zh_CN"; empty when none.
  static QString localeName();
  // Read per painted cell: compares in place, without a copy of the name.
  static bool isChineseLocale();

  static TextLocaleNotifier* notifier();

  // Keys that showed Chinese in a locale of another language because its
  // tables lack them (the Chinese text or the key itself was shown), in the
  // order of their first miss. The layout check reads them.
  static QStringList missedKeys();
  // Whether text holds a Chinese character (a CJK ideograph).
  static bool holdsChinese(const QString& text);
  static void clearMissedKeys();
};
