// The gallery: renders every view of the common widgets and the update
// prompt, in both themes and both languages (and switched live from one
// language to the other), to PNG files in the folder named on the command
// line.
//
//   QT_QPA_PLATFORM=offscreen qd_gallery /tmp/gallery
//   QD_GALLERY_ONLY=trade_form,time_picker qd_gallery /tmp/gallery   (some scenes only)
//   QD_GALLERY_PART=2/4 qd_gallery /tmp/gallery   (the second of four parts)
//   qd_gallery --check tools/gallery/layout_allowed.txt   (the layout check instead of pictures)

#include "customers/customer_config_manager.h"
#include "gallery/bank_card_scenes.h"
#include "gallery/chart_scenes.h"
#include "gallery/contract_detail_scenes.h"
#include "gallery/deposit_scenes.h"
#include "gallery/dialog_pass.h"
#include "gallery/entry_scenes.h"
#include "gallery/finance_scenes.h"
#include "gallery/gallery_renderer.h"
#include "gallery/layout_report.h"
#include "gallery/login_scenes.h"
#include "gallery/main_scenes.h"
#include "gallery/market_scenes.h"
#include "gallery/message_scenes.h"
#include "gallery/mine_scenes.h"
#include "gallery/money_scenes.h"
#include "gallery/option_contract_scenes.h"
#include "gallery/option_order_scenes.h"
#include "gallery/option_scenes.h"
#include "gallery/page_scenes.h"
#include "gallery/quick_trade_scenes.h"
#include "gallery/reach_check.h"
#include "gallery/setting_scenes.h"
#include "gallery/start_check.h"
#include "gallery/stock_scenes.h"
#include "gallery/switched_view.h"
#include "gallery/text_look_check.h"
#include "gallery/trade_algorithm_scenes.h"
#include "gallery/trade_form_scenes.h"
#include "gallery/trade_history_scenes.h"
#include "gallery/trade_list_scenes.h"
#include "gallery/trade_page_scenes.h"
#include "gallery/trade_scenes.h"
#include "gallery/watchlist_scenes.h"
#include "gallery/widget_scenes.h"
#include "gallery/window_size_scenes.h"
#include "pages/main/window_sizes.h"
#include "pages/setting/setting_display_logic.h"
#include "router/controller_registry.h"
#include "router/my_app.h"
#include "support/test_folders.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTextStream>

namespace {

// The run's own folders (tests/support/test_folders.h: the preferences, the
// database, pictures the scenes load, the platform's runtime files, under a
// home of its own), removed at the end: after the application is gone and
// the preference writes it queued while closing are done.
struct RunFolder {
  TestFolders dir{QStringLiteral("qd_gallery"), TestFolders::OnRequest::Remove};
  ~RunFolder() { SharedPrefs::waitForWrites(); }
};

// The offscreen platform says for every window raised, faded or sized that
// it cannot: nothing a scene can change, and hundreds of lines a run.
QtMessageHandler platformMessagesBefore = nullptr;

void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (platformMessagesBefore) platformMessagesBefore(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  RunFolder run;
  platformMessagesBefore = qInstallMessageHandler(quietPlatform);
  QApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList arguments = app.arguments();
  const bool checking = arguments.size() == 3 && arguments.at(1) == QLatin1String("--check");
  // An option it does not know is not a folder to fill with pictures.
  if ((arguments.size() != 2 && !checking) || (!checking && arguments.at(1).startsWith(u'-'))) {
    err << "usage: qd_gallery <output folder> | qd_gallery --check <allow-list>\n";
    return 2;
  }
  // Theme switches go through the preference store: keep them away from the
  // user's own preferences.
  if (!run.dir.isValid()) {
    err << "no temporary folder for the preferences\n";
    return 1;
  }
  SharedPrefs::useFile(run.dir.path() + QStringLiteral("/preferences.json"));
  CustomerConfigManager::init();

  GalleryRenderer renderer(checking ? run.dir.path() : QDir(arguments.at(1)).absolutePath());
  renderer.resetBeforeEachScene([] {
    ControllerRegistry::clear();
    MarketScenes::resetTables();
  });
  QList<LayoutReport::SceneFinding> findings;
  // Colour pairs of the design below 3:1, by theme: named after the run, not failed.
  QSet<QString> designPairs;
  // Views whose design draws texts below the smallest shrunk size, with the sizes.
  QSet<QString> designSmall;
  SwitchedView::Memory switched;
  if (checking) {
    renderer.inspectInstead([&findings, &designPairs, &designSmall, &switched, data = LayoutReport::dataTexts()](
                                const QString& scene, const QString& variant, QWidget* root, const QWidget* stage) {
      const LayoutCheck check(!Texts::isChineseLocale(), data);
      QList<LayoutCheck::Shown> shown;
      for (const LayoutCheck::Finding& finding : check.inspect(root, stage, &shown))
        findings.append({scene, variant, finding});
      for (const LayoutCheck::Finding& finding : switched.take(scene, variant, root, shown))
        findings.append({scene, variant, finding});
      for (const LayoutCheck::Finding& finding : ReachCheck::inspect(root, stage))
        findings.append({scene, variant, finding});
      for (const LayoutCheck::Finding& finding : StartCheck::inspect(root)) findings.append({scene, variant, finding});
      QList<LayoutCheck::Finding> design;
      for (const LayoutCheck::Finding& finding : TextLookCheck::inspect(root, &design))
        findings.append({scene, variant, finding});
      for (const LayoutCheck::Finding& kept : design) {
        if (kept.kind == LayoutCheck::Kind::SmallText)
          designSmall.insert(kept.path + u' ' + kept.text.section(u'(', -1).chopped(1));
        else
          designPairs.insert(variant.section(u',', 0, 0) + u' ' + kept.text.section(u'(', -1));
      }
      // Keys looked up while the scene was built that English lacks.
      for (const QString& key : Texts::missedKeys())
        findings.append({scene, variant, {LayoutCheck::Kind::MissedKey, QStringLiteral("Texts::tr"), key, {}, {}}});
      Texts::clearMissedKeys();
    });
    Texts::clearMissedKeys();
  }
  // Languages switch live the settings' way: views follow the announcement.
  renderer.switchLanguagesToo(
      [](const QString& locale) { SettingDisplayLogic().getLanguageButton(locale == QLatin1String("zh_CN") ? 0 : 1); });
  // Dialogs over the smallest window the client allows and the laptop size it picks.
  renderer.dialogsAlsoAt({MyApp::kStartSize, WindowSizes::kOnLaptop},
                         [&findings](const QString& scene, const QString& variant, QWidget* dialog, const QWidget*) {
                           for (const LayoutCheck::Finding& finding : DialogPass::inspect(dialog))
                             findings.append({scene, variant, finding});
                         });
  WidgetScenes::addAll(renderer);
  PageScenes::addAll(renderer);
  LoginScenes::addAll(renderer);
  SettingScenes::addAll(renderer);
  MessageScenes::addAll(renderer);
  MainScenes::addAll(renderer);
  TradeScenes::addAll(renderer);
  TradeListScenes::addAll(renderer);
  TradeAlgorithmScenes::addAll(renderer);
  TradeHistoryScenes::addAll(renderer);
  OptionScenes::addAll(renderer);
  OptionOrderScenes::addAll(renderer);
  OptionContractScenes::addAll(renderer);
  ContractDetailScenes::addAll(renderer);
  TradePageScenes::addAll(renderer);
  TradeFormScenes::addAll(renderer);
  QuickTradeScenes::addAll(renderer);
  MineScenes::addAll(renderer);
  FinanceScenes::addAll(renderer);
  BankCardScenes::addAll(renderer);
  MoneyScenes::addAll(renderer);
  DepositScenes::addAll(renderer);
  ChartScenes::addAll(renderer);
  MarketScenes::addAll(renderer);
  WatchlistScenes::addAll(renderer);
  EntryScenes::addAll(renderer);
  StockScenes::addAll(renderer);
  WindowSizeScenes::addAll(renderer);
  if (const QString part = qEnvironmentVariable("QD_GALLERY_PART"); !part.isEmpty()) {
    const QStringList numbers = part.split(u'/');
    bool indexRead = false;
    bool countRead = false;
    const int index = numbers.value(0).toInt(&indexRead);
    const int count = numbers.value(1).toInt(&countRead);
    if (numbers.size() != 2 || !indexRead || !countRead || !renderer.setPart(index - 1, count)) {
      err << "QD_GALLERY_PART must be <part>/<parts>, 1 <= part <= parts: " << part << "\n";
      return 2;
    }
  }
  const GalleryRenderer::Result result = renderer.renderAll();
  QTextStream out(stdout);
  bool passed = result.failed.isEmpty() && result.markupLabels.isEmpty();
  if (checking) {
    const std::optional<QStringList> allowed = LayoutReport::readAllowList(arguments.at(2));
    if (!allowed) {
      err << "cannot read the allow-list " << arguments.at(2) << "\n";
      return 2;
    }
    const bool everyScene =
        qEnvironmentVariableIsEmpty("QD_GALLERY_PART") && qEnvironmentVariableIsEmpty("QD_GALLERY_ONLY");
    passed = LayoutReport::print(findings, *allowed, everyScene, out) && passed;
    QStringList pairs(designPairs.begin(), designPairs.end());
    pairs.sort();
    for (const QString& pair : pairs) out << "the design's own colours below 3:1 (kept): " << pair.chopped(1) << "\n";
    QStringList small(designSmall.begin(), designSmall.end());
    small.sort();
    for (const QString& text : small) out << "the design's own small texts (kept): " << text << "\n";
  } else {
    out << result.written.size() << " pictures in " << QDir(arguments.at(1)).absolutePath() << "\n";
  }
  for (const QString& failed : result.failed) err << "not rendered: " << failed << "\n";
  for (const QString& label : result.markupLabels) err << "label reads markup: " << label << "\n";
  return passed ? 0 : 1;
}
