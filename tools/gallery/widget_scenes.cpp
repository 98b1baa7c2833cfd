/*
 * Registers pictures of the common widgets with fixed sample data. Each scene function gets the
 * gallery's window, builds one control or several variants of it, and returns the widget to
 * picture: a dialog's panel, a box from board(), the control itself, or the window when a toast or
 * pop-up lies over it. Theme colours are read while a scene is being built, so a control keeps the
 * colours it was given then. addAll registers the two dialogs with the default switch behaviour
 * and the other scenes with AtSwitch::Never.
 */
#include "gallery/widget_scenes.h"

#include "common/qd_color_config.h"
#include "gallery/gallery_renderer.h"
#include "utils/translation/texts.h"
#include "widgets/check_code/check_code_box.h"
#include "widgets/controls/pager.h"
#include "widgets/controls/qd_choose_market_btn.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"
#include "widgets/controls/qd_click_image_top_title_btn.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/tip_dialog.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/market/qd_stock_gear_market.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/overlay/toast_widget.h"
#include "widgets/window/login_window_buttons.h"
#include "widgets/window/window_button.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

// A themed box for controls that do not paint their own background.
QWidget* board(QWidget* window, int width, int height) {
  auto* box = new QWidget(window);
  // A plain child widget fills its background only with this flag set, and then with the palette's
  // Window colour, so the flag and the palette are needed together.
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, QDColorConfig().COLOR_1E1F22_FFFFFF);
  box->setPalette(palette);
  box->resize(width, height);
  box->show();
  return box;
}

QWidget* commonDialog(QWidget* window) {
  auto* dialog = new CommonDialog(window, Texts::tr("账户注销"), Texts::tr("确定要销户吗?"), [] {});
  dialog->present();
  return dialog->panel();
}

QWidget* tipDialog(QWidget* window) {
  // The body is one string with three lines split by \n, which shows the dialog with a tip of
  // several lines. Only the title goes through Texts::tr; the body stays the same in every
  // language.
  auto* dialog = new TipDialog(window, Texts::tr("提示"), "腾讯控股:委托已成交\n小米集团:余额不足\nApple:已撤单");
  dialog->present();
  return dialog->panel();
}

QWidget* formRows(QWidget* window) {
  const QDColorConfig colors;
  QWidget* box = board(window, 420, 130);
  auto* column = new QVBoxLayout(box);
  // One input field and two button rows share the board. The button rows take their colours from
  // this field, so a colour changed here changes in all three.
  MyAlertFieldOptions field;
  field.title = Texts::tr("委托数量");
  field.hintText = Texts::tr("请输入数量");
  field.titleColor = colors.COLOR_A0ABB5_7A8590;
  field.textColor = colors.COLOR_FFFFFF_2222222;
  field.hintColor = colors.COLOR_67737D_ADB5BE;
  field.borderColor = colors.COLOR_2A2E34_DDE1E6;
  field.isNumber = true;
  field.showSuffix = true;
  // As the forms that show a long translated title ask for it.
  field.fitTitle = true;
  column->addWidget(new MyAlertFieldPage(field, box));
  MyAlertButtonOptions empty;
  empty.title = Texts::tr("开户行");
  empty.titleColor = field.titleColor;
  empty.valueColor = field.textColor;
  empty.hintColor = field.hintColor;
  empty.borderColor = field.borderColor;
  column->addWidget(new MyAlertButtonPage(empty, box));
  // Copied after the title and colours are set, so the third row differs from the second only in
  // having a value and being disabled.
  MyAlertButtonOptions chosen = empty;
  chosen.value = "中国银行（香港）有限公司九龙分行营业部";
  chosen.enabled = false;
  column->addWidget(new MyAlertButtonPage(chosen, box));
  return box;
}

QWidget* orderBook(QWidget* window) {
  // Prices and quantities run in parallel, so each pair of lists must keep the same length. The
  // sides are uneven on purpose of the data: three sell levels against five buy levels. The buy
  // side also holds the odd cases, a price of 319.6 with quantity 0 and a price of 0 with quantity
  // 100. With a previous close of 320.0, the sell prices lie above it, the first buy price equals
  // it and the next three lie below.
  GearBook book;
  book.sellPrices = {320.2, 320.4, 320.6};
  book.sellQuantities = {12000, 3400, 1500000};
  book.buyPrices = {320.0, 319.8, 319.6, 319.4, 0};
  book.buyQuantities = {800, 2000, 0, 5600, 100};
  book.preClosePrice = 320.0;
  book.decimalDigits = 3;
  auto* gear = new QDStockGearMarket(book, window);
  // This control stands on no board, so it has to fill its own background from its palette.
  gear->setAutoFillBackground(true);
  gear->show();
  return gear;
}

QWidget* checkCode(QWidget* window) {
  auto* box = new CheckCodeBox([] {}, window);
  // Fixed characters keep the picture the same from run to run.
  box->setCode("a7k3");
  box->show();
  return box;
}

QWidget* pagers(QWidget* window) {
  const QDColorConfig colors;
  QWidget* box = board(window, 360, 90);
  auto* column = new QVBoxLayout(box);
  // Two pagers with the same total of 10, one at page 1 and one at page 9, so that both a low and
  // a high position are pictured.
  for (const auto& [page, total] : {std::pair{1, 10}, std::pair{9, 10}}) {
    column->addWidget(
        new Pager(page, QColor(Qt::black), colors.COLOR_FFFFFF_2222222, {}, colors.COLOR_A0ABB5_7A8590, total, box));
  }
  return box;
}

QWidget* tabBar(QWidget* window) {
  const QDColorConfig colors;
  QWidget* box = board(window, 420, 50);
  QDTabBarOptions options;
  options.titles = QStringList{"港股", "美股", "沪深"};
  // The middle one of the three titles, so the selected tab has an unselected neighbour on either
  // side.
  options.selectedIndex = 1;
  options.textColor = colors.COLOR_A0ABB5_7A8590;
  options.selectedTextColor = colors.COLOR_FFFFFF_2222222;
  options.backgroundColor = colors.COLOR_2A2E34_F7F9FB;
  options.selectedBackgroundColor = colors.COLOR_393F48_E3EDF5;
  options.dividerColor = colors.COLOR_67737D_ADB5BE;
  options.selectedFontSize = 15;
  options.height = 32;
  options.itemWidth = 100;
  options.radius = 2;
  auto* bar = new QDTabBar(options, box);
  // Placed by hand, as this board has no layout. The bar sits centred: 10 + 400 + 10 is the
  // board's width of 420, and 9 + 32 + 9 its height of 50. The height here repeats options.height,
  // so the two have to change together.
  bar->setGeometry(10, 9, 400, 32);
  return box;
}

QWidget* radioRows(QWidget* window) {
  const QDColorConfig colors;
  QWidget* box = board(window, 240, 80);
  auto* column = new QVBoxLayout(box);
  for (const char* language : {"简体中文", "English"}) {
    // The second argument is the same for both rows, while the first and third are the row's own
    // text. It therefore matches in the first row and differs in the second, which gives one row
    // of each kind.
    column->addWidget(new RadioListTileSuper(QString::fromUtf8(language), QStringLiteral("简体中文"),
                                             QString::fromUtf8(language), colors.COLOR_FFFFFF_2222222, {},
                                             RadioListTileSuper::ControlAffinity::Platform, box));
  }
  return box;
}

QWidget* ruvoButtons(QWidget* window) {
  const QDColorConfig colors;
  QWidget* box = board(window, 300, 50);
  auto* row = new QHBoxLayout(box);
  RuvoButtonPage::Look filled;
  filled.text = Texts::tr("确定");
  // A fixed opaque fill with black text, the same whatever the theme; the framed button below
  // takes its text colour from the theme.
  filled.backgroundColor = QColor::fromRgba(0xFFF4B019);
  filled.textColor = QColor(Qt::black);
  row->addWidget(new RuvoButtonPage(filled, box));
  RuvoButtonPage::Look framed;
  framed.text = Texts::tr("取消");
  framed.backgroundColor = Qt::transparent;
  framed.textColor = colors.COLOR_FFFFFF_2222222;
  framed.hasBorder = true;
  framed.isBold = false;
  row->addWidget(new RuvoButtonPage(framed, box));
  return box;
}

QWidget* marketButtons(QWidget* window) {
  const QDColorConfig colors;
  QWidget* box = board(window, 460, 32);
  auto* row = new QHBoxLayout(box);
  // The board is only 32 px high, and the layout's default margins would take part of that from
  // the buttons. With no spacing either, the three stand edge to edge.
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The three looks are selected without a drop-down, unselected with a closed drop-down, and
  // unselected with an open one.
  const struct {
    const char* title;
    bool selected, dropDown, open;
  } looks[] = {{"港股", true, false, false}, {"美股", false, true, false}, {"沪深", false, true, true}};
  for (const auto& look : looks) {
    QDChooseMarketOptions options;
    options.title = Texts::tr(QString::fromUtf8(look.title));
    options.textColor = colors.COLOR_A0ABB5_7A8590;
    options.selectedTextColor = colors.COLOR_F4B019_DD8A06;
    options.isSelected = look.selected;
    options.hasDropDown = look.dropDown;
    options.isDropDownOpen = look.open;
    row->addWidget(new QDChooseMarketBtn(options, box));
  }
  return box;
}

QWidget* imageTitleButtons(QWidget* window) {
  const QDColorConfig colors;
  QWidget* box = board(window, 320, 80);
  auto* row = new QHBoxLayout(box);
  QDClickImageAndTitleOptions order;
  order.title = Texts::tr("下单");
  order.titleColor = colors.COLOR_FFFFFF_2222222;
  order.onTap = [] {};
  row->addWidget(new QDClickImageAndTitleBtn(order, box));
  // Only a title and a handler are set here, so this button keeps the default title colour of its
  // options, unlike the one before it.
  QDClickImageTopTitleOptions link;
  link.title = Texts::tr("开户");
  link.onTap = [] {};
  row->addWidget(new QDClickImageTopTitleBtn(link, box));
  return box;
}

void hover(QWidget* widget) {
  // Stands in for the mouse entering the widget without moving the real pointer. sendEvent
  // delivers before it returns and takes no ownership, so the event can live on the stack.
  QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(widget, &event);
}

QWidget* windowButtons(QWidget* window) {
  // Three kinds in two states make six buttons, each kWidth wide. Margins and spacing are zero
  // below so that the six fill the board exactly; another kind in the loop needs this 3 raised.
  QWidget* box = board(window, 3 * WindowButton::kWidth * 2, WindowButton::kHeight);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Each button twice: at rest, then under the mouse.
  for (const auto kind : {WindowButton::Kind::Minimize, WindowButton::Kind::Maximize, WindowButton::Kind::Close}) {
    const WindowButtonColors colors = kind == WindowButton::Kind::Close ? WindowButtonColors::closeButtonColors()
                                                                        : WindowButtonColors::buttonColors();
    row->addWidget(new WindowButton(kind, colors, false, box));
    auto* hovered = new WindowButton(kind, colors, false, box);
    row->addWidget(hovered);
    hover(hovered);
  }
  return box;
}

QWidget* loginWindowButtons(QWidget* window) {
  QWidget* box = board(window, 400, 38);
  auto* bar = new LoginWindowButtons(box);
  bar->resize(400, 38);
  // Only the close button gets the enter event; the rest of the bar is pictured at rest.
  hover(bar->closeButton());
  return box;
}

QWidget* toast(QWidget* window) {
  // The notice lives on the window; the toast object only until the next scene.
  static std::unique_ptr<Toast> notice;
  // The static keeps the Toast alive after this function returns. When the scene is built again,
  // the new Toast is made first and the old one is destroyed by the assignment.
  notice = std::make_unique<Toast>(window);
  notice->toast(Texts::tr("复制成功"));
  return window;
}

QWidget* longToast(QWidget* window) {
  // One of the longest notices, whole in English too: an order whose outcome
  // was unknown accepted after all.
  static std::unique_ptr<Toast> notice;
  notice = std::make_unique<Toast>(window);
  notice->toast(Texts::tr("结果未知的委托已被受理，请查看委托列表"));
  return window;
}

QWidget* heldToast(QWidget* window) {
  // Where to look after a request of unknown outcome stays under a later
  // notice (a refresh's failure) instead of giving it its place.
  static std::unique_ptr<Toast> notice;
  notice = std::make_unique<Toast>(window);
  // Both names are translated on their own before they go in as arguments, one for each %s.
  notice->hold(Texts::tr(QStringLiteral("提交结果未知，请查看%s中的%s"),
                         {Texts::tr(QStringLiteral("资金流水")), Texts::tr(QStringLiteral("换汇记录"))}));
  // Must come after hold(), since the scene is about a notice that arrives while another is held.
  // The text is passed untranslated.
  notice->toast(QStringLiteral("Receive timed out [60000 ms]"));
  return window;
}

QWidget* popUpLayer(QWidget* window) {
  const QDColorConfig colors;
  // Made without a parent and not shown here; buildUI gets it together with the window it is to
  // lie over.
  auto* list = new QWidget;
  list->setAutoFillBackground(true);
  QPalette palette = list->palette();
  palette.setColor(QPalette::Window, colors.COLOR_2A2E34_F7F9FB);
  list->setPalette(palette);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(10, 0, 10, 0);
  // Three 30-px rows fill the 90-px layer, as the choice pop-up lays them out.
  column->setSpacing(0);
  for (const char* entry : {"限价单", "市价单", "竞价限价单"}) {
    auto* label = new QLabel(Texts::tr(QString::fromUtf8(entry)), list);
    label->setTextFormat(Qt::PlainText);
    label->setFixedHeight(30);
    column->addWidget(label);
  }
  // The 90 has to follow the rows above: a fourth row of 30 px would need 120.
  PopToastManager::instance().buildUI(list, window, 40, 40, 90, 0, 26, 160);
  return window;
}

}  // namespace

void WidgetScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("common_dialog", commonDialog);
  renderer.add("tip_dialog", tipDialog);
  // Controls pictured alone keep the texts their scene gave them: a language
  // switch meets the views holding them. The toast is gone in seconds, the
  // popup closes at the tap on the settings.
  const std::pair<const char*, GalleryRenderer::Scene> alone[] = {{"form_rows", formRows},
                                                                  {"order_book", orderBook},
                                                                  {"check_code", checkCode},
                                                                  {"pager", pagers},
                                                                  {"tab_bar", tabBar},
                                                                  {"radio_rows", radioRows},
                                                                  {"ruvo_buttons", ruvoButtons},
                                                                  {"market_buttons", marketButtons},
                                                                  {"image_title_buttons", imageTitleButtons},
                                                                  {"window_buttons", windowButtons},
                                                                  {"login_window_buttons", loginWindowButtons},
                                                                  {"toast", toast},
                                                                  {"toast_long", longToast},
                                                                  {"toast_held", heldToast},
                                                                  {"pop_up_layer", popUpLayer}};
  for (const auto& [name, scene] : alone)
    renderer.add(QString::fromLatin1(name), scene, GalleryRenderer::AtSwitch::Never);
}
