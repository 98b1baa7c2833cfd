#include "pages/splash/text_face_preload.h"

#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha2.h"
#include "pages/login/login_pane_style.h"
#include "pages/login/qd_account_login_page.h"
#include "pages/login/qd_login_text_field.h"
#include "utils/common/background_job.h"
#include "widgets/check_code/jw_check_code.h"
#include "widgets/check_code/jw_check_code_layout.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

const QString kPreloadLatin = QStringLiteral("Sign in 0123456789");
const QString kPreloadChinese = QStringLiteral("登录账号");
// One character of the Chinese texts: its lookup alone loads the fallback face.
constexpr char16_t kPreloadChineseCharacter = u'登';
const QString kPreloadDigits = QStringLiteral("0123456789");

// The pixel sizes of the sign-in panes' texts (fields, buttons, code
// buttons, rows) and of their bold titles.
constexpr int kSignInRegularSizes[] = {QDLoginTextField::kFontSize, LoginButton::kFontSize,
                                       LoginEmailCaptcha::kFontSize, LoginEmailCaptcha2::kFontSize,
                                       QDAccountLoginPage::kRowFontSize};
constexpr int kSignInBoldSizes[] = {LoginPaneStyle::kTitleFontSize};

void shapeSample(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
}

QFont preloadFont(int pixelSize, QFont::Weight weight) {
  QFont font = QGuiApplication::font();
  font.setWeight(weight);
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  return font;
}

void runPreloadTurns(const QPointer<QObject>& owner, const std::shared_ptr<QList<std::function<void()>>>& steps) {
  if (!owner || steps->isEmpty()) return;
  QTimer::singleShot(0, owner, [owner, steps] {
    steps->takeFirst()();
    runPreloadTurns(owner, steps);
  });
}

}  // namespace

TextFacePreload::Plan TextFacePreload::signInPlan(const QString& localeName) {
  const bool chinese = localeName == QLatin1String("zh_CN");
  const QString sample = chinese ? kPreloadLatin + kPreloadChinese : kPreloadLatin;
  Plan plan;
  // The database's font list, and the families the texts' font falls back
  // to (a font of its own: a copy would share the application font's data).
  // A Chinese text would load the large Chinese face there as well, which
  // would stay with the worker and be of no use to the interface thread.
  plan.offThread = [families = QGuiApplication::font().families()] {
    QFontDatabase::families();
    shapeSample(QFont(families), kPreloadLatin);
  };
  // The faces: each weight's face is read, then its shaping plan made; the
  // Chinese fallback face's lookup is a step of its own.
  for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
    const QFont font = preloadFont(0, weight);
    plan.inTurns << [font] { shapeSample(font, kPreloadLatin); };
    if (!chinese) continue;
    plan.inTurns << [font] { QFontMetrics(font).inFont(QChar(kPreloadChineseCharacter)); };
    plan.inTurns << [font] { shapeSample(font, kPreloadChinese); };
  }
  // Each size of the panes' texts.
  for (const int size : kSignInRegularSizes)
    plan.inTurns << [font = preloadFont(size, QFont::Normal), sample] { shapeSample(font, sample); };
  for (const int size : kSignInBoldSizes)
    plan.inTurns << [font = preloadFont(size, QFont::Bold), sample] { shapeSample(font, sample); };
  // The picture code draws each character in a random weight and size.
  for (int weight = QFont::Thin; weight <= QFont::Black; weight += 100) {
    plan.inTurns << [weight] {
      for (int size = JWCheckCodeLayout::kLargestSize - JWCheckCodeLayout::kSizeSpread;
           size <= JWCheckCodeLayout::kLargestSize; ++size)
        shapeSample(preloadFont(size, QFont::Weight(weight)), kPreloadDigits);
    };
  }
  plan.inTurns << [] { shapeSample(preloadFont(JWCheckCode::kMeasureSize, QFont::Black), kPreloadDigits); };
  return plan;
}

void TextFacePreload::run(QObject* owner, Plan plan) {
  auto steps = std::make_shared<QList<std::function<void()>>>(std::move(plan.inTurns));
  BackgroundJob::run(
      owner,
      [offThread = std::move(plan.offThread)] {
        if (offThread) offThread();
        return true;
      },
      [owner = QPointer<QObject>(owner), steps](bool) { runPreloadTurns(owner, steps); });
}

void TextFacePreload::start(QObject* owner, const QString& localeName) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  run(owner, signInPlan(localeName));
}
