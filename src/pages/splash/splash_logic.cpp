#include "pages/splash/splash_logic.h"

#include "pages/login/login_picture.h"
#include "pages/splash/text_face_preload.h"
#include "pages/splash/universe_builder.h"
#include "router/route_stack.h"
#include "utils/common/background_job.h"
#include "utils/common/file_helpers.h"
#include "utils/common/picture_preload.h"
#include "utils/database/db_manager.h"
#include "utils/seams/toast.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/sharedprefs/sp_util.h"
#include "utils/translation/base_text_tables.h"
#include "utils/translation/texts.h"

#include <QEasingCurve>

#include <utility>

namespace {

SplashLogic::AnimationFactory& animationFactory() {
  static SplashLogic::AnimationFactory factory;
  return factory;
}

const QString kLoginRoute = QStringLiteral("/login");

}  // namespace

void SplashLogic::setAnimationFactory(AnimationFactory factory) { animationFactory() = std::move(factory); }

QVariantAnimation* SplashLogic::defaultAnimation(QObject* parent) {
  auto* animation = new QVariantAnimation(parent);
  animation->setDuration(2000);
  animation->setEasingCurve(QEasingCurve::InCubic);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  return animation;
}

SplashLogic::SplashLogic(SplashState* state, SplashLoaders loaders)
    : state_(state ? state : new SplashState()), loaders_(std::move(loaders)) {}

SplashLogic::~SplashLogic() { stopNetworkSubscription(); }

void SplashLogic::onInit() {
  // The previous run's log goes first, before a fetch can write a line.
  FileHelpers::deleteFile();
  FileHelpers::waitForPending();
  // The sign-in window follows the splash: its art and the text tables are
  // read meanwhile.
  PicturePreload::start(LoginPicture::path());
  BaseTextTables::readAhead();
  initNetwork();

  const AnimationFactory& factory = animationFactory();
  animation_ = factory ? factory(this) : defaultAnimation(this);
  if (!animation_) return;
  connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  connect(animation_, &QAbstractAnimation::finished, this, [this] {
    update();
    gotoMain();
  });
  animation_->start();
}

void SplashLogic::onClose() {
  stopNetworkSubscription();
  if (animation_) animation_->stop();
}

void SplashLogic::initApplicationData() {
  FileHelpers::writeFile(QStringLiteral("初始化应用程序"));
  const qint64 language = SharedPrefs::getInt(QString::fromLatin1(PrefKeys::kLanguage), 0);
  Texts::setLocale(language == 0 ? QStringLiteral("zh_CN") : QStringLiteral("en_US"));
  TextFacePreload::start(this, Texts::localeName());
  FileHelpers::writeFile(QStringLiteral("更新语言环境"));
  if (SPUtil::instance().get(QString::fromLatin1(PrefKeys::kTopicColor), 0) == 0) SPUtil::instance().setInt(2);
  FileHelpers::writeFile(QStringLiteral("更新主题配置"));
  DBManager::getInstance().initDB(this, bound([this](const DbStatus& opened) {
                                    if (!opened.ok) {
                                      // Without its database the client cannot sign anyone in: stay here.
                                      FileHelpers::writeFile(QStringLiteral("初始化数据库失败：") + opened.error);
                                      Seams::toast().toast(opened.error);
                                      return;
                                    }
                                    FileHelpers::writeFile(QStringLiteral("初始化数据库"));
                                    FileHelpers::writeFile(QStringLiteral("调用接口初始缓存数据"));
                                    dataStarted_ = true;
                                    startLoaders();
                                  }));
}

void SplashLogic::startLoaders() {
  getStockData();
  getMarketData();
  getRateData();
  getRegisterEnum();
}

void SplashLogic::getStockData() {
  if (!loaders_.stockIndex) return;
  failed_.remove(Loader::Stocks);
  loaders_.stockIndex(this, bound([this](RespStockIndex&& reply) {
                        universeQueue_.append(std::move(reply.data));
                        fileNextUniverse();
                      }),
                      bound([this](const BaseResponse& failure) {
                        loaderFailed(Loader::Stocks, QStringLiteral("获取股票数据失败："), failure);
                      }));
}

void SplashLogic::fileNextUniverse() {
  if (filing_ || universeQueue_.isEmpty()) return;
  filing_ = true;
  // Filing 30,000 entries takes many frames: a worker files the delivery into
  // its own copy of the maps (it only stores the shared records, never reads
  // them) and the finished maps replace the live ones. Deliveries are filed
  // one after the other, each into the maps the one before left.
  BackgroundJob::run(
      this,
      [maps = UniverseMaps(*state_), blocks = universeQueue_.takeFirst()]() mutable {
        UniverseBuilder::build(maps, std::move(blocks));
        return maps;
      },
      bound([this](UniverseMaps&& built) {
        UniverseMaps replaced = std::exchange(static_cast<UniverseMaps&>(*state_), std::move(built));
        // Tens of thousands of entries are freed on the worker as well.
        BackgroundJob::post([replaced = std::move(replaced)] {});
        filing_ = false;
        state_->stocksLoaded = true;
        gotoMain();
        fileNextUniverse();
      }));
}

void SplashLogic::getMarketData() {
  if (!loaders_.markets) return;
  failed_.remove(Loader::Markets);
  loaders_.markets(this, bound([this](const RespStockMarket& reply) {
                     for (const StockMarketInfo& market : reply.data) state_->marketMaps.putIfAbsent(market.id, market);
                     state_->marketsLoaded = true;
                     gotoMain();
                   }),
                   bound([this](const BaseResponse& failure) {
                     loaderFailed(Loader::Markets, QStringLiteral("获取市场数据失败："), failure);
                   }));
}

void SplashLogic::getRateData() {
  if (!loaders_.rates) return;
  failed_.remove(Loader::Rates);
  loaders_.rates(this, bound([this](const RespRate& reply) {
                   for (const RateInfo& rate : reply.data) state_->rateMaps.putIfAbsent(rate.name, rate);
                   state_->ratesLoaded = true;
                   gotoMain();
                 }),
                 // The rate operation writes its own failure line.
                 bound([this](const BaseResponse& failure) { loaderFailed(Loader::Rates, QString(), failure); }));
}

void SplashLogic::getRegisterEnum() {
  if (!loaders_.registerEnum) return;
  loaders_.registerEnum(this, bound([this](const RespRegisterEnumList& reply) {
                          if (reply.data) state_->registerEnumListInfo = *reply.data;
                          gotoMain();
                        }),
                        // The operation writes its own failure line. The lists hold up nothing,
                        // so they are not run again; their failure is shown once.
                        bound([this](const BaseResponse& failure) {
                          if (selectListsFailed_) return;
                          selectListsFailed_ = true;
                          Seams::toast().toast(failure.msg);
                        }));
}

void SplashLogic::loaderFailed(Loader loader, const QString& logLabel, const BaseResponse& failure) {
  if (!logLabel.isEmpty()) FileHelpers::writeFile(logLabel + failure.msg);
  if (failed_.contains(loader)) return;
  failed_.insert(loader);
  Seams::toast().toast(failure.msg);
}

void SplashLogic::rerunFailedLoaders() {
  const QSet<Loader> again = failed_;
  if (again.contains(Loader::Stocks)) getStockData();
  if (again.contains(Loader::Markets)) getMarketData();
  if (again.contains(Loader::Rates)) getRateData();
}

void SplashLogic::gotoMain() {
  static constexpr int kProgress[] = {25, 55, 75, 100};
  const int n = 1 + int(state_->marketsLoaded) + int(state_->ratesLoaded) + int(state_->stocksLoaded);
  state_->progress = kProgress[n - 1];
  update();
  if (!(state_->marketsLoaded && state_->ratesLoaded && state_->stocksLoaded)) return;
  // Cleared so that later calls (the universe's second delivery, the select
  // lists, the animation's end) leave the navigation alone.
  state_->marketsLoaded = false;
  RouteStack* routes = RouteStack::instance();
  if (routes && routes->current() != kLoginRoute) routes->push(kLoginRoute);
}
