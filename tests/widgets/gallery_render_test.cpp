#include "common/theme_utils.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "widgets/check_code/jw_check_code.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/tip_dialog.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/market/qd_stock_gear_market.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Renders every control of the widget layer to PNG files in both themes, for
// a person to look at. QD_GALLERY_DIR keeps them; otherwise they go to a
// temporary folder that is removed afterwards.
namespace {

class Gallery {
 public:
  Gallery() {
    const QString kept = qEnvironmentVariable("QD_GALLERY_DIR");
    dir_ = kept.isEmpty() ? temp_.path() : kept;
    QDir().mkpath(dir_);
  }
  bool save(QWidget* widget, const QString& name) {
    widget->ensurePolished();
    const QImage image = widget->grab().toImage();
    return !image.isNull() && image.save(QDir(dir_).filePath(name + ".png"));
  }

 private:
  QTemporaryDir temp_;
  QString dir_;
};

QWidget* formSample() {
  auto* box = new QWidget;
  box->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(box);
  MyAlertFieldOptions field;
  field.title = "委托数量";
  field.hintText = "请输入数量";
  field.titleColor = field.textColor = Qt::lightGray;
  field.hintColor = Qt::gray;
  field.borderColor = Qt::darkGray;
  field.isNumber = true;
  field.showSuffix = true;
  column->addWidget(new MyAlertFieldPage(field));
  MyAlertButtonOptions empty;
  empty.title = "开户行";
  empty.titleColor = empty.valueColor = Qt::lightGray;
  empty.hintColor = Qt::gray;
  empty.borderColor = Qt::darkGray;
  column->addWidget(new MyAlertButtonPage(empty));
  MyAlertButtonOptions chosen = empty;
  chosen.value = "中国银行（香港）有限公司九龙分行营业部";
  chosen.enabled = false;
  column->addWidget(new MyAlertButtonPage(chosen));
  return box;
}

TEST(GalleryTest, RendersEveryControlInBothThemes) {
  Gallery gallery;
  const qint64 storedTheme = SharedPrefs::getInt(PrefKeys::kTopicColor, 2);
  for (const auto& [theme, value] : {std::pair{"dark", 2}, std::pair{"light", 1}}) {
    SharedPrefs::setInt(PrefKeys::kTopicColor, value);
    ThemeUtils::changeTheme();
    const QString suffix = QStringLiteral("_") + theme;
    auto window = makeTestWindow(900, 700);

    QPointer<CommonDialog> common = new CommonDialog(window.get(), "账户注销", "确定要销户吗?", [] {});
    common->present();
    EXPECT_TRUE(gallery.save(common->panel(), "common_dialog" + suffix));
    common->close();

    QPointer<TipDialog> tip = new TipDialog(window.get(), "提示", "腾讯控股:委托已成交\n小米集团:余额不足\nApple:已撤单");
    tip->present();
    EXPECT_TRUE(gallery.save(tip->panel(), "tip_dialog" + suffix));
    tip->close();

    std::unique_ptr<QWidget> form(formSample());
    form->resize(400, 120);
    EXPECT_TRUE(gallery.save(form.get(), "form_rows" + suffix));

    GearBook book;
    book.sellPrices = {320.2, 320.4, 320.6};
    book.sellQuantities = {12000, 3400, 1500000};
    book.buyPrices = {320.0, 319.8, 319.6, 319.4, 0};
    book.buyQuantities = {800, 2000, 0, 5600, 100};
    book.preClosePrice = 320.0;
    book.decimalDigits = 3;
    QDStockGearMarket gear(book);
    gear.setAutoFillBackground(true);
    EXPECT_TRUE(gallery.save(&gear, "order_book" + suffix));

    QWidget holder;
    holder.setFixedSize(JWCheckCode::kWidth, JWCheckCode::kHeight);
    holder.setAutoFillBackground(true);
    QPalette beige = holder.palette();
    beige.setColor(QPalette::Window, QColor::fromRgba(0xFFEBDFCD));
    holder.setPalette(beige);
    new JWCheckCode("a7k3", JWCheckCode::kDotCount, JWCheckCode::kWidth, JWCheckCode::kHeight, &holder);
    EXPECT_TRUE(gallery.save(&holder, "check_code" + suffix));
    drainEvents();
  }
  SharedPrefs::setInt(PrefKeys::kTopicColor, storedTheme);
  ThemeUtils::changeTheme();
}

}  // namespace
