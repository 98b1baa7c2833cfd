#include "customers/customer_config_manager.h"
#include "gallery/gallery_renderer.h"
#include "gallery/layout_check.h"
#include "gallery/switched_view.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// The gallery's language switch pass: each scene built in one language,
// switched live to the other and back, read by the layout check and compared
// with a fresh build in the language it shows.
namespace {

using Kind = LayoutCheck::Kind;
using AtSwitch = GalleryRenderer::AtSwitch;

struct Seen {
  QString scene;
  QString variant;
  LayoutCheck::Finding finding;
};

struct CheckRun {
  QStringList variants;  // "<scene>: <variant>" of every window inspected
  QList<Seen> findings;

  QStringList describe() const {
    QStringList lines;
    for (const Seen& seen : findings)
      lines << LayoutCheck::describe(QStringLiteral("%1 (%2)").arg(seen.scene, seen.variant), seen.finding);
    return lines;
  }
};

// Checks the scenes as the gallery's --check does, with the switch pass on.
CheckRun check(const std::function<void(GalleryRenderer&)>& addScenes) {
  CustomerConfigManager::init();
  QTemporaryDir folder;
  GalleryRenderer renderer(folder.path());
  CheckRun run;
  SwitchedView::Memory memory;
  renderer.inspectInstead(
      [&run, &memory](const QString& scene, const QString& variant, QWidget* root, const QWidget* stage) {
        run.variants << scene + QStringLiteral(": ") + variant;
        QList<LayoutCheck::Shown> shown;
        for (const LayoutCheck::Finding& f : LayoutCheck(!Texts::isChineseLocale(), {}).inspect(root, stage, &shown))
          run.findings.append({scene, variant, f});
        for (const LayoutCheck::Finding& f : memory.take(scene, variant, root, shown))
          run.findings.append({scene, variant, f});
      });
  renderer.switchLanguagesToo([](const QString& locale) {
    Texts::setLocale(locale);
    DisplayChanges::announceLanguage();
  });
  addScenes(renderer);
  renderer.renderAll();
  return run;
}

// An order button sized for its language. `follows`: its width is set beside
// its text on each switch; otherwise chosen once, as it was built.
QWidget* orderButton(QWidget* window, bool follows) {
  auto* button = new QPushButton(window);
  button->setObjectName(QStringLiteral("order"));
  const auto fit = [button] {
    button->setText(Texts::tr(QStringLiteral("下单")));
    button->setFixedSize(Texts::isChineseLocale() ? 32 : 64, 30);
  };
  fit();
  DisplayChanges::onLanguage(
      button, follows ? std::function<void()>(fit) : [button] { button->setText(Texts::tr(QStringLiteral("下单"))); });
  button->show();
  return button;
}

TEST(LanguageSwitchCheckTest, AViewThatSetsItsWidthWithItsTextPassesBothWays) {
  const CheckRun run =
      check([](GalleryRenderer& r) { r.add("order", [](QWidget* w) { return orderButton(w, true); }); });
  EXPECT_TRUE(run.findings.isEmpty()) << run.describe().join('\n').toStdString();
  for (const char* variant :
       {"dark, zh_CN > en_US", "dark, zh_CN > en_US > zh_CN", "dark, en_US > zh_CN", "dark, en_US > zh_CN > en_US"})
    EXPECT_TRUE(run.variants.contains(QStringLiteral("order: ") + QLatin1String(variant))) << variant;
}

// The width chosen for Chinese cuts the English text after the switch, and
// the comparison names the button with where each build draws its text (and
// the English width puts it elsewhere after a switch to Chinese); switched
// back, the view is the fresh one again.
TEST(LanguageSwitchCheckTest, AWidthChosenOnceForTheBuildLanguageIsFound) {
  const CheckRun run =
      check([](GalleryRenderer& r) { r.add("order", [](QWidget* w) { return orderButton(w, false); }); });
  QStringList toEnglish;
  for (const Seen& seen : run.findings) {
    EXPECT_EQ(seen.finding.path, QStringLiteral("QWidget/QPushButton#order")) << seen.variant.toStdString();
    EXPECT_EQ(seen.variant.count(QStringLiteral(" > ")), 1) << seen.variant.toStdString();
    if (seen.variant == QLatin1String("dark, zh_CN > en_US")) toEnglish << LayoutCheck::kindName(seen.finding.kind);
  }
  EXPECT_TRUE(toEnglish.contains(QStringLiteral("cut-text"))) << run.describe().join('\n').toStdString();
  EXPECT_TRUE(toEnglish.contains(QStringLiteral("switched"))) << run.describe().join('\n').toStdString();
  const auto switched = std::find_if(run.findings.begin(), run.findings.end(), [](const Seen& seen) {
    return seen.variant == QLatin1String("dark, zh_CN > en_US") && seen.finding.kind == Kind::Switched;
  });
  ASSERT_NE(switched, run.findings.end());
  // The same text, centred in the narrower button.
  const QString text = switched->finding.text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("shows \"Order\" "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("; built fresh: \"Order\" "))) << text.toStdString();
}

// English left in a view switched to Chinese: no Chinese check sees it, the
// comparison with a fresh Chinese build does.
TEST(LanguageSwitchCheckTest, ATextLeftInTheOldLanguageIsFoundEitherWay) {
  const CheckRun run = check([](GalleryRenderer& r) {
    r.add("stale", [](QWidget* w) -> QWidget* {
      auto* label = new QLabel(Texts::tr(QStringLiteral("下单")), w);
      label->setGeometry(10, 10, 120, 30);
      label->show();
      return label;
    });
  });
  QStringList variants;
  for (const Seen& seen : run.findings) {
    if (seen.finding.kind == Kind::Switched) variants << seen.variant;
  }
  variants.sort();
  EXPECT_EQ(variants, (QStringList{"dark, en_US > zh_CN", "dark, zh_CN > en_US"}))
      << run.describe().join('\n').toStdString();
}

// A dialog over the window is closed while the language switches in the
// settings: switched only where its scene says it is open then.
TEST(LanguageSwitchCheckTest, OnlyViewsASwitchCanMeetAreSwitched) {
  const auto dialog = [](QWidget* w) -> QWidget* {
    auto* d = new Dialog(w);
    d->panel()->setFixedSize(200, 100);
    d->present();
    return d->panel();
  };
  const auto label = [](QWidget* w) -> QWidget* {
    auto* l = new QLabel(QStringLiteral("-"), w);
    l->show();
    return l;
  };
  const CheckRun run = check([&](GalleryRenderer& r) {
    r.add("page_part", label);
    r.add("control_alone", label, AtSwitch::Never);
    r.add("modal_dialog", dialog);
    r.add("settings_like", dialog, AtSwitch::Shown);
  });
  const auto switched = [&run](const QString& scene) {
    return run.variants.contains(scene + QStringLiteral(": dark, zh_CN > en_US"));
  };
  EXPECT_TRUE(switched(QStringLiteral("page_part")));
  EXPECT_FALSE(switched(QStringLiteral("control_alone")));
  EXPECT_FALSE(switched(QStringLiteral("modal_dialog")));
  EXPECT_TRUE(switched(QStringLiteral("settings_like")));
  EXPECT_TRUE(run.variants.contains(QStringLiteral("control_alone: light, en_US"))) << "still built fresh";
}

}  // namespace
