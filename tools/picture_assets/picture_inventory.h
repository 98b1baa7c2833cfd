/*
 * Holds a compile-time table in which one row describes one PNG: where it is stored, how large it
 * is, which drawing makes it and in which colours. The asset generator walks the rows in order,
 * hands each one to paintPicture, and builds the file path and resource list from the same row.
 * paintPicture looks the drawing up by name and passes it the logical size plus an Ink that inkFor
 * derives from tone and state. A new picture therefore takes a new row and, if its shape is new, a
 * drawing under that name.
 */
#pragma once

// Every picture the views load, with the size it is drawn at and what it
// shows. The build-time painter draws exactly these files; a test walks the
// same table, so a view asking for a name that is missing here shows up as a
// failing row, not as a blank label.
//
// `width` × `height` are logical pixels; `scale` is 2 for pictures stored at
// double resolution (a name ending in "@2x", from which Qt reads the ratio,
// or a picture whose view sets the ratio itself). "_light" names are the
// light theme's variants of the themed pictures. Customer pictures live in the
// brand's folder "assets/pc/<customer id>/", the others in "assets/pc/images/".

namespace picture_assets {

enum class Folder { Images, Customer };
// Which colour set a picture is drawn in: the dark or light theme's, or one
// that reads on both (pictures the views do not theme).
enum class Tone { Dark, Light, Plain };
// What a state looks like depends on the tone. For Dark and Light, inkFor gives each state its own
// line colour, with Selected using the accent. For Plain, only Selected changes the line colour;
// Hover gets the same grey as Normal, though the drawing can still read the state from its Ink.
// The themed switch in inkFor has no default, so a new value needs a case there or the line colour
// stays an invalid QColor.
enum class State { Normal, Hover, Selected };

// A plain aggregate, so that the table can be constexpr and its rows can be written as brace
// lists. The rows are positional: swapping two neighbouring fields of the same type, such as width
// and height, still compiles but changes every row's meaning. A field added at the end would be
// zero or null in rows that do not set it. The text members point at string literals, which live
// as long as the program, so copying an Entry is cheap and nothing has to be freed.
struct Entry {
  // Affects only where the file is written and which path the resource list gives it; paintPicture
  // does not look at it. Moving a picture to the other folder therefore changes the path a view
  // has to load, but not one pixel of the picture.
  Folder folder;
  // File name with its extension, appended to the folder as it stands and read as Latin-1, so keep
  // it to plain ASCII. Folder and file together must be unique: for a repeated pair the later
  // picture would replace the earlier one on disk and the path would be listed twice. The painter
  // does not interpret the name; "@2x" or "_light" has no effect on pixels unless scale or tone is
  // set to match.
  const char* file;
  // Multiplied by scale to get the stored pixel width: the sign-in picture is 300 wide at scale 2,
  // so its file is 600 pixels wide. Must be above zero, because an empty QImage is null and the
  // generator then stops with an error.
  int width;
  // Handled like the width, so 421 at scale 2 gives 842 pixels. The two are independent, and some
  // pictures are not square, such as the 38 × 23 switch or the 320 × 90 deposit tile; a drawing
  // gets both as its size and must not assume that they are equal.
  int height;
  // Sizes the image and also scales the painter, so a drawing keeps using logical units and a
  // 2-unit stroke covers 4 pixels at scale 2. The painter stores no pixel ratio in the image. A
  // file such as option_icon_info.png, 28 × 28 pixels with no "@2x" in its name, thus shows at
  // twice its intended 14 × 14 unless the view sets the ratio.
  int scale;            // pixels per logical pixel in the file
  // Looked up at run time, so the compiler does not catch a misspelt name: paintPicture returns a
  // null image and the generator exits with code 1 before writing the resource list. Rows may
  // share a drawing and differ in size, tone or state; "star" serves both the 30-unit rail icon
  // and the 20-unit stock detail button.
  const char* drawing;  // the painter's name for the shape
  // Dark and Light pick the matching column of the client's theme colour table, while Plain uses
  // the fixed colours in picture_ink.h. Plain also leaves Ink's dark flag true, so a drawing that
  // tests this flag treats a plain picture like one for the dark theme.
  Tone tone;
  // This value, not the file name, decides the colour. The refresh and exchange rate "_hover"
  // files use Selected because a plain picture turns yellow only in that state. A
  // "_selected_hover" row carries the same drawing, size, tone and state as its "_selected"
  // partner, so the two differ only in name.
  State state;
  // A description for people: neither paintPicture nor the generator reads it, so editing it
  // changes no picture. Keep it in step when the drawing, tone or state of a row changes.
  const char* shows;
};

using F = Folder;
using T = Tone;
using S = State;

// The array length follows from the rows, and inline gives all including files one shared table.
// Each theme and state needs a row of its own: "bell" has six, for two themes times three states.
// Row order sets the order of painting and of the resource list. The first failing row ends the
// run, leaving earlier pictures on disk but no new list. As an example, the "info" row of 14 × 14
// at scale 2 is painted in grey on 28 × 28 pixels and saved as
// assets/pc/images/option_icon_info.png.
inline constexpr Entry kInventory[] = {
    // Sign-in window (white ground, yellow accent).
    {F::Customer, "login_bg@2x.png", 300, 421, 2, "login_picture", T::Plain, S::Normal,
     "left half of the sign-in window: night-blue field, rising gold line, monogram and brand name"},
    {F::Images, "login_icon_openanaccount@2x.png", 20, 20, 2, "person_plus", T::Plain, S::Normal,
     "open-an-account button: a person with a plus"},
    {F::Images, "login_icon_passwordlogin@2x.png", 20, 20, 2, "padlock", T::Plain, S::Normal,
     "switch to password sign-in: a padlock"},
    {F::Images, "login_icon_verificationcode@2x.png", 20, 20, 2, "envelope_code", T::Plain, S::Normal,
     "switch to e-mail code sign-in: an envelope"},
    {F::Images, "login_icon_forgetthepassword@2x.png", 20, 20, 2, "key", T::Plain, S::Normal,
     "forgotten password: a key"},
    {F::Images, "input_icon_close.png", 16, 16, 1, "clear", T::Dark, S::Normal,
     "clear button of a text field: a grey disc with a cross"},
    {F::Images, "input_icon_close_light.png", 16, 16, 1, "clear", T::Light, S::Normal,
     "clear button of the stock search, light theme"},
    {F::Images, "input_icon_notshow@2x.png", 16, 16, 2, "eye_closed", T::Plain, S::Normal,
     "password hidden: a closed eye"},
    {F::Images, "input_icon_show@2x.png", 16, 16, 2, "eye_open", T::Plain, S::Normal, "password shown: an open eye"},
    {F::Images, "icon_select.png", 16, 16, 1, "check_box", T::Dark, S::Selected,
     "ticked box: yellow square with a tick"},
    {F::Images, "icon_select_light.png", 16, 16, 1, "check_box", T::Light, S::Selected, "ticked box, light theme"},
    {F::Images, "icon_unselect.png", 16, 16, 1, "check_box", T::Dark, S::Normal, "unticked box: grey outline"},
    {F::Images, "icon_unselect_light.png", 16, 16, 1, "check_box", T::Light, S::Normal, "unticked box, light theme"},
    {F::Images, "option_icon_info.png", 14, 14, 2, "info", T::Plain, S::Normal,
     "open order dialog: about the fee currency, a circled i"},
    {F::Images, "option_icon_help.png", 14, 14, 2, "question", T::Plain, S::Normal,
     "open order dialog: about the order window, a circled question mark"},

    // Main window: title bar, navigation rail, bottom bar.
    {F::Customer, "title_logo.png", 96, 24, 1, "title_mark", T::Dark, S::Normal,
     "title bar logo: monogram and brand name in white"},
    {F::Customer, "title_logo_light.png", 96, 24, 1, "title_mark", T::Light, S::Normal,
     "title bar logo: monogram and brand name in dark grey"},
    {F::Images, "input_icon_search.png", 16, 16, 1, "magnifier", T::Dark, S::Normal, "stock search: a magnifier"},
    {F::Images, "input_icon_search_light.png", 16, 16, 1, "magnifier", T::Light, S::Normal,
     "stock search, light theme"},
    {F::Images, "nav_icon_news.png", 20, 20, 1, "bell", T::Dark, S::Normal, "message button: a bell"},
    {F::Images, "nav_icon_news_light.png", 20, 20, 1, "bell", T::Light, S::Normal, "message button, light theme"},
    {F::Images, "nav_icon_news_hover.png", 20, 20, 1, "bell", T::Dark, S::Hover, "message button under the pointer"},
    {F::Images, "nav_icon_news_hover_light.png", 20, 20, 1, "bell", T::Light, S::Hover,
     "message button under the pointer, light theme"},
    {F::Images, "nav_icon_news_selected.png", 20, 20, 1, "bell", T::Dark, S::Selected,
     "message button while the message page is open"},
    {F::Images, "nav_icon_news_selected_light.png", 20, 20, 1, "bell", T::Light, S::Selected,
     "message button while the message page is open, light theme"},
    {F::Images, "nav_icon_quotation.png", 30, 30, 1, "market_chart", T::Dark, S::Normal,
     "rail: market lists, a chart line over bars"},
    {F::Images, "nav_icon_quotation_light.png", 30, 30, 1, "market_chart", T::Light, S::Normal,
     "rail: market lists, light theme"},
    {F::Images, "nav_icon_quotation_selected.png", 30, 30, 1, "market_chart", T::Dark, S::Selected,
     "rail: market lists, chosen"},
    {F::Images, "nav_icon_quotation_selected_light.png", 30, 30, 1, "market_chart", T::Light, S::Selected,
     "rail: market lists, chosen, light theme"},
    {F::Images, "nav_icon_optional.png", 30, 30, 1, "star", T::Dark, S::Normal, "rail: watchlist, a star"},
    {F::Images, "nav_icon_optional_light.png", 30, 30, 1, "star", T::Light, S::Normal, "rail: watchlist, light theme"},
    {F::Images, "nav_icon_optional_selected.png", 30, 30, 1, "star", T::Dark, S::Selected, "rail: watchlist, chosen"},
    {F::Images, "nav_icon_optional_selected_light.png", 30, 30, 1, "star", T::Light, S::Selected,
     "rail: watchlist, chosen, light theme"},
    {F::Images, "nav_icon_individualstocks.png", 30, 30, 1, "candles", T::Dark, S::Normal,
     "rail: stock detail, two candles"},
    {F::Images, "nav_icon_individualstocks_light.png", 30, 30, 1, "candles", T::Light, S::Normal,
     "rail: stock detail, light theme"},
    {F::Images, "nav_icon_individualstocks_selected.png", 30, 30, 1, "candles", T::Dark, S::Selected,
     "rail: stock detail, chosen"},
    {F::Images, "nav_icon_individualstocks_selected_light.png", 30, 30, 1, "candles", T::Light, S::Selected,
     "rail: stock detail, chosen, light theme"},
    {F::Images, "nav_icon_transaction.png", 30, 30, 1, "exchange", T::Dark, S::Normal,
     "rail: trading, two opposed arrows"},
    {F::Images, "nav_icon_transaction_light.png", 30, 30, 1, "exchange", T::Light, S::Normal,
     "rail: trading, light theme"},
    {F::Images, "nav_icon_transaction_selected.png", 30, 30, 1, "exchange", T::Dark, S::Selected,
     "rail: trading, chosen"},
    {F::Images, "nav_icon_transaction_selected_light.png", 30, 30, 1, "exchange", T::Light, S::Selected,
     "rail: trading, chosen, light theme"},
    {F::Customer, "nav_icon_my.png", 30, 30, 1, "person", T::Dark, S::Normal, "rail: account, a person"},
    {F::Customer, "nav_icon_my_light.png", 30, 30, 1, "person", T::Light, S::Normal, "rail: account, light theme"},
    {F::Customer, "nav_icon_my_selected.png", 30, 30, 1, "person", T::Dark, S::Selected, "rail: account, chosen"},
    {F::Customer, "nav_icon_my_selected_light.png", 30, 30, 1, "person", T::Light, S::Selected,
     "rail: account, chosen, light theme"},
    {F::Images, "nav_icon_setup.png", 36, 36, 1, "gear", T::Plain, S::Normal, "rail foot: settings, a gear"},
    {F::Images, "kline_icon_left.png", 20, 20, 2, "panel_left", T::Plain, S::Normal,
     "stock detail: show or hide the side watchlist"},
    {F::Images, "kline_icon_left_hover.png", 20, 20, 2, "panel_left", T::Plain, S::Hover,
     "stock detail: show or hide the side watchlist under the pointer"},
    {F::Images, "kline_icon_left_selected.png", 20, 20, 2, "panel_left", T::Plain, S::Selected,
     "stock detail: show or hide the side watchlist, on"},
    {F::Images, "kline_icon_left_selected_hover.png", 20, 20, 2, "panel_left", T::Plain, S::Selected,
     "stock detail: show or hide the side watchlist, on, under the pointer"},
    {F::Images, "kline_icon_right.png", 20, 20, 2, "panel_right", T::Plain, S::Normal,
     "stock detail: show or hide the quote panel"},
    {F::Images, "kline_icon_right_hover.png", 20, 20, 2, "panel_right", T::Plain, S::Hover,
     "stock detail: show or hide the quote panel under the pointer"},
    {F::Images, "kline_icon_right_selected.png", 20, 20, 2, "panel_right", T::Plain, S::Selected,
     "stock detail: show or hide the quote panel, on"},
    {F::Images, "kline_icon_right_selected_hover.png", 20, 20, 2, "panel_right", T::Plain, S::Selected,
     "stock detail: show or hide the quote panel, on, under the pointer"},
    {F::Images, "kline_icon_optional.png", 20, 20, 2, "star", T::Plain, S::Normal,
     "stock detail: add to or remove from the watchlist"},
    {F::Images, "kline_icon_optional_hover.png", 20, 20, 2, "star", T::Plain, S::Hover,
     "stock detail: add to or remove from the watchlist under the pointer"},
    {F::Images, "kline_icon_optional_selected.png", 20, 20, 2, "star", T::Plain, S::Selected,
     "stock detail: add to or remove from the watchlist, on"},
    {F::Images, "kline_icon_optional_selected_hover.png", 20, 20, 2, "star", T::Plain, S::Selected,
     "stock detail: add to or remove from the watchlist, on, under the pointer"},
    {F::Images, "kline_icon_fullscreen.png", 20, 20, 2, "full_screen", T::Plain, S::Normal,
     "stock detail: full screen on or off"},
    {F::Images, "kline_icon_fullscreen_hover.png", 20, 20, 2, "full_screen", T::Plain, S::Hover,
     "stock detail: full screen on or off under the pointer"},
    {F::Images, "kline_icon_fullscreen_selected.png", 20, 20, 2, "full_screen", T::Plain, S::Selected,
     "stock detail: full screen on or off, on"},
    {F::Images, "kline_icon_fullscreen_selected_hover.png", 20, 20, 2, "full_screen", T::Plain, S::Selected,
     "stock detail: full screen on or off, on, under the pointer"},
    {F::Images, "btn_icon_order.png", 16, 16, 1, "order_ticket", T::Plain, S::Selected,
     "bottom bar order button: a ticket with a pen stroke"},
    {F::Images, "btn_icon_network_connected.png", 16, 16, 1, "signal_ok", T::Plain, S::Normal,
     "bottom bar: connected, green signal bars"},
    {F::Images, "btn_icon_network_error.png", 16, 16, 1, "signal_lost", T::Plain, S::Normal,
     "bottom bar: no network, red bars with a cross"},

    // Settings dialog and dialogs' title bars.
    {F::Customer, "my_logo.png", 48, 48, 1, "monogram_square", T::Plain, S::Normal,
     "brand logo of dialog title bars and the account card: gold square with the monogram"},
    {F::Images, "setup_icon_information.png", 16, 16, 1, "id_card", T::Plain, S::Normal,
     "settings tab: basic information"},
    {F::Images, "setup_icon_information_select.png", 16, 16, 1, "id_card", T::Plain, S::Selected,
     "settings tab: basic information, chosen"},
    {F::Images, "setup_icon_accountsecurity.png", 16, 16, 1, "shield", T::Plain, S::Normal,
     "settings tab: account safety"},
    {F::Images, "setup_icon_accountsecurity_select.png", 16, 16, 1, "shield", T::Plain, S::Selected,
     "settings tab: account safety, chosen"},
    {F::Images, "setup_icon_display.png", 16, 16, 1, "monitor", T::Plain, S::Normal, "settings tab: display"},
    {F::Images, "setup_icon_display_select.png", 16, 16, 1, "monitor", T::Plain, S::Selected,
     "settings tab: display, chosen"},
    {F::Images, "setup_icon_edition.png", 16, 16, 1, "info", T::Plain, S::Normal, "settings tab: version"},
    {F::Images, "setup_icon_edition_select.png", 16, 16, 1, "info", T::Plain, S::Selected,
     "settings tab: version, chosen"},
    {F::Images, "mine_trade_confirm_open.png", 38, 23, 1, "switch", T::Plain, S::Selected, "switch on: yellow track"},
    {F::Images, "mine_daytime_close.png", 38, 23, 1, "switch", T::Plain, S::Normal, "switch off: grey track"},
    {F::Images, "my_icon_man.png", 16, 16, 1, "male", T::Plain, S::Normal, "gender: blue disc with the male sign"},
    {F::Images, "my_icon_woman.png", 16, 16, 1, "female", T::Plain, S::Normal,
     "gender: rose disc with the female sign"},
    {F::Customer, "defaultpage_signin@2x.png", 100, 100, 2, "no_trade_login", T::Plain, S::Normal,
     "placeholder: trade account not signed in, a card with a padlock"},
    {F::Customer, "defaultpage_land@2x.png", 100, 100, 2, "no_trade_account", T::Plain, S::Normal,
     "placeholder: no trade account, a blank form with a plus"},
    {F::Customer, "logo_tarvo.png", 48, 48, 1, "monogram_round", T::Plain, S::Normal,
     "update prompt header logo, shown clipped to a circle"},
    {F::Customer, "update_back.png", 100, 100, 1, "update_picture", T::Plain, S::Normal,
     "update prompt picture: an upward arrow leaving a box"},

    // Message centre and drop-down arrows.
    {F::Images, "message_select.png", 15, 15, 1, "check_box", T::Dark, S::Selected, "ticked message row"},
    {F::Images, "message_select_light.png", 15, 15, 1, "check_box", T::Light, S::Selected,
     "ticked message row, light theme"},
    {F::Images, "message_normal.png", 15, 15, 1, "check_box", T::Plain, S::Normal, "unticked message row"},
    {F::Images, "list_icon_choice.png", 16, 16, 1, "choice_tick", T::Plain, S::Selected,
     "chosen entry of a filter list: a yellow tick"},
    {F::Images, "quotationlist_icon_dropdown.png", 16, 16, 2, "chevron_down", T::Plain, S::Normal,
     "closed drop-down: a chevron pointing down"},
    {F::Images, "quotationlist_icon_retract.png", 16, 16, 2, "chevron_up", T::Plain, S::Normal,
     "open drop-down: a chevron pointing up"},

    // Market list: market buttons and the chosen drop-down entry.
    {F::Images, "quotationlist_icon_hs.png", 15, 15, 2, "region_hs", T::Plain, S::Normal,
     "Shanghai and Shenzhen market button: a red tile with a yellow star"},
    {F::Images, "quotationlist_icon_hk.png", 15, 15, 2, "region_hk", T::Plain, S::Normal,
     "Hong Kong market button: a red tile with five white petals"},
    {F::Images, "quotationlist_icon_us.png", 15, 15, 2, "region_us", T::Plain, S::Normal,
     "US market button: a blue tile with white stripes"},
    {F::Images, "quotationlist_icon_all.png", 15, 15, 2, "globe", T::Plain, S::Normal, "every market: a globe"},
    {F::Images, "quotationlist_icon_choice.png", 16, 16, 2, "choice_tick", T::Plain, S::Selected,
     "chosen entry of a market drop-down: a yellow tick"},

    // Lists, account and funds views.
    {F::Images, "list_icon_refresh.png", 20, 20, 1, "refresh", T::Plain, S::Normal, "refresh button: a turning arrow"},
    {F::Images, "list_icon_refresh_hover.png", 20, 20, 1, "refresh", T::Plain, S::Selected,
     "refresh button under the pointer"},
    {F::Images, "trade_icon_sort_default.png", 12, 12, 1, "sort_default", T::Plain, S::Normal,
     "sortable column, unsorted: two grey triangles"},
    {F::Images, "trade_icon_sort_down.png", 12, 12, 1, "sort_down", T::Plain, S::Normal,
     "sortable column, first order: lower triangle yellow"},
    {F::Images, "trade_icon_sort_up.png", 12, 12, 1, "sort_up", T::Plain, S::Normal,
     "sortable column, second order: upper triangle yellow"},
    {F::Images, "mine_today_rate.png", 20, 20, 1, "rate", T::Plain, S::Normal,
     "today's exchange rates: turning arrows round a plus"},
    {F::Images, "mine_today_rate_hover.png", 20, 20, 1, "rate", T::Plain, S::Selected,
     "today's exchange rates under the pointer"},
    {F::Images, "btn_down.png", 16, 16, 1, "chevron_down", T::Plain, S::Normal, "drop-down field arrow"},
    {F::Images, "btn_close.png", 16, 16, 1, "cross", T::Dark, S::Normal, "remove a chosen picture: disc with a cross"},
    {F::Images, "btn_close_light.png", 16, 16, 1, "cross", T::Light, S::Normal, "remove a chosen picture, light theme"},
    {F::Images, "trade_golden_icon.png", 16, 16, 1, "coin", T::Plain, S::Normal, "deposit tile mark: a gold coin"},
    {F::Images, "trade_golden_bg.png", 320, 90, 1, "golden_tile", T::Dark, S::Normal,
     "deposit chooser tile: slate ground, gold wave and coin rings at the right"},
    {F::Images, "trade_golden_bg_light.png", 320, 90, 1, "golden_tile", T::Light, S::Normal,
     "deposit chooser tile, light theme: cream ground"},
    {F::Images, "trade_golden_upload_picture.png", 24, 24, 1, "picture_plus", T::Plain, S::Normal,
     "empty receipt box: a picture with a plus"},
    {F::Images, "pdf_show.png", 50, 50, 1, "pdf_show", T::Plain, S::Normal,
     "uploaded agreement: a page with a PDF badge"},
    {F::Images, "pdf_upload.png", 50, 50, 1, "pdf_upload", T::Dark, S::Normal,
     "agreement still to upload: dashed frame with an upward arrow"},
    {F::Images, "pdf_upload_light.png", 50, 50, 1, "pdf_upload", T::Light, S::Normal,
     "agreement still to upload, light theme"},
    {F::Images, "defaultpage_optional.png", 100, 100, 1, "empty_watchlist", T::Dark, S::Normal,
     "empty watchlist: a page with a gold star"},
    {F::Images, "defaultpage_optional_light.png", 100, 100, 1, "empty_watchlist", T::Light, S::Normal,
     "empty watchlist, light theme"},
};

}  // namespace picture_assets
