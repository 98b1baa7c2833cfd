#pragma once

#include "services/bean/login/register_enum_info.h"
#include "widgets/form/code_countdown.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The phone change: a code sent to the user's current address, the country
// of the number, then the change. After the server accepted, the main
// window's user holds the new number and is stored, RefreshBasicInfo fires
// and `onSucceeded` runs.
class ModifyPhoneLogic final : public QObject {
  Q_OBJECT
 public:
  explicit ModifyPhoneLogic(std::function<void()> onSucceeded, QObject* parent = nullptr);

  CodeCountdown* countdown() const { return countdown_; }
  QString areaCode() const { return areaCode_; }
  QString countryName() const { return countryName_; }
  // "(+86) 中国".
  QString areaText() const;

  void getCaptcha();
  void chooseCountry(const RegisterEnumInfo& country);
  void confirm(const QString& code, const QString& mobile);

  // The "countrytype" list loaded at start-up; nothing when none was loaded.
  static QList<RegisterEnumInfo> countries();
  // Where the list comes from (by default the splash state); tests give
  // their own, an empty function restores the default.
  static void setCountrySource(std::function<QList<RegisterEnumInfo>()> source);
  // 11 or more digits: first 3, "****", last 4; shorter: first, "****", last.
  static QString maskMobile(const QString& mobile);

 Q_SIGNALS:
  void changed();

 private:
  CodeCountdown* countdown_;
  std::function<void()> onSucceeded_;
  QString areaCode_ = QStringLiteral("86");
  QString countryName_;
};
