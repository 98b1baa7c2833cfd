/*
 * Checks the text the client prints to the console for a call, and the code that shapes it:
 * structureText, which lays out maps and lists within limits, and ConsoleMask, which hides values
 * by key. The ConsolePrintTest cases give a path a canned reply with core->setSwitch, run a post
 * or get to its end, then read what was printed, as one text through consoleText() or line by line
 * in console. Request and reply land in the same console, so a search of the whole text covers
 * both. The StructureTextTest and ConsoleMaskTest cases need no server and call the formatting
 * code directly.
 */
#include "rest_client_fixture.h"

#include "utils/http/structure_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

class ConsolePrintTest : public RestClientFixture {};

// Secrets sit at the top level and deeper down, in the request (newPwd under nested) as in the
// reply (pwd under data and user), so masking has to follow the nesting.
TEST_F(ConsolePrintTest, EmailLoginRequestHidesCredentialsEverywhere) {
  const QString path = QStringLiteral("FinanceAppAPI/user/userLogin");
  core->setSwitch(path,
                  RestSwitch::raw(R"({"code":"0","msg":"ok","data":{"token":"SERVERTOKEN","user":{"pwd":"PWDX"}}})"));
  const OrderedJsonMap params{{"email", "a@b.c"},
                              {"login_type", 2},
                              {"captcha", "CAPTCHAHASH"},
                              {"entry_point", "0"},
                              {"password", "PASSHASH"},
                              {"code", "654321"},
                              {"nested", OrderedJsonMap{{"newPwd", "NEWPWD"}}}};
  ASSERT_TRUE(post(path, params));
  const QString text = consoleText();
  // These values occur only as credentials in the request or the reply, so one search over the
  // whole printed text is enough to show that none got through.
  for (const char* secret : {"CAPTCHAHASH", "PASSHASH", "654321", "NEWPWD", "SERVERTOKEN", "PWDX"}) {
    EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
  }
  // Absence alone would also hold if the keys were dropped or nothing was printed. These checks
  // require the key to stay, with the mask in place of its value.
  EXPECT_TRUE(text.contains(QStringLiteral("\"password\" : \"") + ConsoleMask::mask() + u'"'));
  EXPECT_TRUE(text.contains(QStringLiteral("\"captcha\" : \"") + ConsoleMask::mask() + u'"'));
  EXPECT_TRUE(text.contains(QStringLiteral("\"token\" : \"") + ConsoleMask::mask() + u'"'));
  EXPECT_TRUE(text.contains(QStringLiteral("token=") + ConsoleMask::mask())) << "the reply address masks its query";
  EXPECT_TRUE(text.contains(QStringLiteral("\"email\" : \"a@b.c\"")));
  // The key code depends on the direction: in the request it is a credential and 654321 is masked,
  // in the reply it is the outcome and 0 has to stay readable. One key list for both directions
  // would break one of these checks.
  EXPECT_TRUE(text.contains(QStringLiteral("\"code\" : \"0\""))) << "the reply's envelope code stays visible";
  EXPECT_TRUE(text.contains(QStringLiteral("==================== REQUEST ====================")));
  EXPECT_TRUE(text.contains(QStringLiteral("- METHOD: POST")));
  EXPECT_TRUE(text.contains(QStringLiteral("- STATUS: 200")));
}

TEST_F(ConsolePrintTest, MarkedRepliesLeaveTheirBodyOut) {
  const QString index = QStringLiteral("FinanceAppAPI/stock/index");
  core->setSwitch(index, RestSwitch::raw(R"({"code":"0","data":["UNIVERSEBODY"]})"));
  ASSERT_TRUE(post(index));
  EXPECT_FALSE(consoleText().contains(QLatin1String("UNIVERSEBODY")));
  EXPECT_FALSE(consoleText().contains(QLatin1String("- BODY:\n ")));

  // Without this the lines of the first call would still be there, and the checks below would
  // judge both calls at once.
  console.clear();
  const QString config = QStringLiteral("apix/v1/svrapi/server/c3RvY2s=/2");
  core->setSwitch(config, RestSwitch::raw("CIPHERTEXTBASE64==", "text/plain"));
  ASSERT_TRUE(complete([&](HttpManager::Completion done) {
    HttpManager::getInstance()->get(nullptr, config, HttpGetOptions{true, baseUrl(ServerKind::Rest)}, std::move(done));
  }));
  EXPECT_FALSE(consoleText().contains(QLatin1String("CIPHERTEXT")));
  // On the list of lines, contains matches a whole line, not a part of one. The length is that of
  // the reply text: 10 for CIPHERTEXT, 6 for BASE64 and 2 for the equals signs.
  EXPECT_TRUE(console.contains(QStringLiteral("- BODY LENGTH: 18")));
}

TEST_F(ConsolePrintTest, LongLinesArriveInPiecesAndEmptyLinesAreSkipped) {
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryRate");
  const QString longText(2000, u'x');
  core->setSwitch(path, RestSwitch::raw(QByteArray(R"({"code":"0","msg":")") + longText.toLatin1() + R"("})"));
  ASSERT_TRUE(post(path));
  // Starting at the reply's heading keeps the request's lines out of the count. indexOf gives -1
  // when no line equals the heading, and the next check stops the test before that is used as an
  // index.
  const qsizetype responseStart = console.indexOf(QStringLiteral("==================== RESPONSE ===================="));
  ASSERT_GE(responseStart, 0);
  int pieces = 0;
  for (qsizetype i = responseStart; i < console.size(); ++i) {
    EXPECT_LE(console.at(i).size(), 800);
    EXPECT_FALSE(console.at(i).isEmpty());
    if (console.at(i).contains(QLatin1String("xxxx"))) ++pieces;
  }
  // The msg line has 2012 characters: 11 for indentation, key and opening quote, 2000 for the
  // text, 1 for the closing quote. Cut at 800 it gives pieces of 800, 800 and 412, each holding a
  // run of x.
  EXPECT_EQ(pieces, 3);
}

TEST_F(ConsolePrintTest, NothingIsBuiltWhenTheConsoleIsOff) {
  HttpConsole::setEnabled(false);
  ASSERT_TRUE(post(QStringLiteral("FinanceAppAPI/trade/queryRate")));
  // The switch is static, so it outlives this test's objects and has to be put back by hand.
  HttpConsole::setEnabled(true);
  EXPECT_TRUE(console.isEmpty());
}

TEST(StructureTextTest, MapsAndListsNestWithTwoSpacesPerLevel) {
  const OrderedJsonMap map{{"a", 1},
                           {"l", QList<OrderedJsonValue>{"s", OrderedJsonMap{{"k", "v"}}, QList<OrderedJsonValue>{2}}},
                           {"m", OrderedJsonMap{{"token", "T"}, {"e", OrderedJsonMap{}}}}};
  // The expected text fixes the less obvious parts of the layout: numbers are printed in quotes
  // like strings, a map inside a list is wrapped in quotes while a list inside a list is not, and
  // an empty map still takes two lines. The mask is spelled out here instead of taken from
  // ConsoleMask::mask(), so a change of the mask shows up as well.
  EXPECT_EQ(Map2StringEx::mapToStructureString(map, ConsoleMask::replyKeys()),
            QStringLiteral("{\n"
                           "  \"a\" : \"1\",\n"
                           "  \"l\" : [\n"
                           "    \"s\",\n"
                           "    \"{\n"
                           "      \"k\" : \"v\"\n"
                           "    }\",\n"
                           "    [\n"
                           "      \"2\"\n"
                           "    ]\n"
                           "  ],\n"
                           "  \"m\" : {\n"
                           "    \"token\" : \"******\",\n"
                           "    \"e\" : {\n"
                           "    }\n"
                           "  }\n"
                           "}"));
}

TEST_F(ConsolePrintTest, HostileBodiesPrintBoundedWithANoteOfTheCut) {
  // 1000 levels deep with a wide list at the bottom: printed whole, every
  // leaf line would carry 2000 spaces of indentation.
  QByteArray deep = R"({"code":"0","msg":"ok","data":)";
  // The 20000 leaves, each on a line of its own at that depth, would come to 40 million characters
  // of indentation from a body of about 42 KB.
  for (int i = 0; i < 1000; ++i) deep += '[';
  for (int i = 0; i < 20000; ++i) deep += i ? ",1" : "1";
  for (int i = 0; i < 1000; ++i) deep += ']';
  deep += '}';
  const StructureLimits limits;
  // The expected note is built from default-constructed limits, so the console has to print with
  // the same defaults. The filler letters of the cut cases are single units, so the cut falls
  // exactly on maxChars and the note carries that very number.
  const QString cut = QStringLiteral("[cut: %1").arg(limits.maxChars);
  struct Case {
    const char* name;
    QByteArray body;
    QString mark;
  };
  // Each body attacks the bound in its own way: by depth, by one long value, by text that is no
  // JSON at all, by a long key, and by an address in which almost every character is a separator.
  // The last one is not cut: with nothing before the first at sign and nothing after the last,
  // masking leaves a single one.
  const Case cases[] = {
      {"deeply nested", deep, QStringLiteral("\"…\"")},
      {"one long text", R"({"code":"0","msg":")" + QByteArray(500000, 'x') + R"("})", cut},
      {"no JSON", QByteArray(500000, '<'), cut},
      {"one long key", R"({"code":"0",")" + QByteArray(500000, 'k') + R"(":1})", cut},
      {"an e-mail address of at signs", R"({"code":"0","email":")" + QByteArray(500000, '@') + R"("})",
       QStringLiteral("\"email\" : \"@\"")},
  };
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryRate");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.clear();
    core->setSwitch(path, RestSwitch::raw(c.body));
    ASSERT_TRUE(post(path));
    const QString text = consoleText();
    // The 8000 is room for what is printed around the limited body, such as the request, the
    // headings and the address.
    EXPECT_LT(text.size(), limits.maxChars + 8000);
    EXPECT_TRUE(text.contains(c.mark)) << text.right(300).toStdString();
  }
}

TEST(StructureTextTest, LevelsBelowTheDepthLimitPrintAsOneMark) {
  OrderedJsonValue value = QList<OrderedJsonValue>{OrderedJsonValue(QStringLiteral("leaf"))};
  // Each round wraps the previous value in one more map, which leaves the text leaf inside a list
  // under five maps.
  for (int i = 0; i < 5; ++i) value = OrderedJsonMap{{"k", value}};
  const QString text = structureText(value, {}, StructureLimits{3, 1000});
  // With a depth limit of 3 the maps at levels 0 to 3 are printed, which gives four keys. The
  // fifth map, at level 4, becomes the mark that stands as the value of the fourth key, so leaf is
  // never reached.
  EXPECT_EQ(text.count(QStringLiteral("\"k\"")), 4);
  EXPECT_TRUE(text.contains(QStringLiteral("\"k\" : \"…\"")));
  EXPECT_FALSE(text.contains(QStringLiteral("leaf")));
  EXPECT_EQ(structureText(value, {}, StructureLimits::none()), structureText(value)) << "no limits: unchanged";
  EXPECT_TRUE(structureText(value, {}, StructureLimits::none()).contains(QStringLiteral("leaf")));
}

TEST(StructureTextTest, ALastEntryPastTheLimitIsCutToo) {
  const OrderedJsonValue value = OrderedJsonMap{{"k", QString(200, u'v')}};
  // The last argument is the size of the body in bytes. It only feeds the note and is independent
  // of the 100 characters that limit the text.
  const QString text = structureText(value, {}, StructureLimits{32, 100}, 210);
  EXPECT_TRUE(text.startsWith(QStringLiteral("{\n  \"k\" : \"vvv")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("\n… [cut: 100 characters shown of a 210-byte body]")))
      << text.toStdString();
  // Searching from index 2 skips the line break after the opening brace, so the one found is the
  // start of the note. At index 100 it shows that exactly 100 characters were kept: 11 up to the
  // opening quote and 89 of the value.
  EXPECT_EQ(text.indexOf(u'\n', 2), 100);
}

// A cut falls between characters: an emoji's two units, a flag's two halves
// or a letter's accents that straddle the limit are left out whole, and the
// note says how much was shown.
TEST(StructureTextTest, ACutNeverSplitsACharacter) {
  // With 99 letters and a limit of 100, a single unit is left for the tail. The tails take 2, 4
  // and 3 units, so the limit falls inside each of them and the cut has to step back to 99.
  const QString letters(99, u'v');
  const struct {
    const char* what;
    QString tail;
  } cases[] = {
      {"an emoji", QStringLiteral("😀")},
      {"a flag", QStringLiteral("🇭🇰")},
      {"a letter and its accents", QStringLiteral("e\u0301\u0301")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString cut = cutText(letters + c.tail + QStringLiteral("after"), 100);
    EXPECT_TRUE(cut.startsWith(letters + QStringLiteral("\n… [cut: 99 of "))) << cut.toStdString();
    const QString prefix = QStringLiteral("{\n  \"k\" : \"");
    // The same boundary inside a structure: the prefix has 11 characters, so the limit is 111 and
    // the letters end at 110. The note has to report 110, the number really shown, not the limit.
    const QString printed =
        structureText(OrderedJsonMap{{"k", letters + c.tail}}, {}, StructureLimits{32, prefix.size() + 100});
    EXPECT_TRUE(printed.startsWith(prefix + letters +
                                   QStringLiteral("\n… [cut: %1 characters shown").arg(prefix.size() + letters.size())))
        << printed.toStdString();
  }
}

// A decoded reply is printed read in place, walked only as far as the print
// reaches; the text is the one its ordered copy prints, masks, depth marks,
// numbers and the cut alike.
TEST(StructureTextTest, AReplyReadInPlacePrintsAsItsOrderedCopy) {
  QByteArray wide = "[";
  for (int i = 0; i < 50000; ++i) wide += (i ? ",{\"n\":" : "{\"n\":") + QByteArray::number(i) + R"(,"token":"T"})";
  wide += ']';
  QByteArray deep;
  // Each round adds a map and a list, so the value lies 80 levels down, far below the limit of 5
  // used for this case.
  for (int i = 0; i < 40; ++i) deep += R"({"k":[)";
  deep += "1";
  for (int i = 0; i < 40; ++i) deep += "]}";
  // The numbers are chosen where two ways of reading could differ: 9007199254740993 is 2 to the
  // 53rd plus 1, which a double cannot hold, and 1e21 is beyond a 64-bit integer.
  const struct {
    const char* what;
    QByteArray json;
    StructureLimits limits;
  } cases[] = {
      {"masked at any depth",
       R"({"data":{"list":[{"cardNo":"6217856000125678","email":"abc@x.com","token":{"t":1},"bankUser":[1]}]}})",
       StructureLimits{}},
      {"numbers and literals", R"({"id":9007199254740993,"p":1.5,"e":1e21,"f":false,"z":null,"s":""})",
       StructureLimits{}},
      {"a wide list, cut", wide, StructureLimits{}},
      {"a wide list, cut early", wide, StructureLimits{32, 100}},
      {"deeper than the limit", deep, StructureLimits{5, 64 * 1024}},
      {"a long text", R"({"msg":")" + QByteArray(100000, 'x') + R"("})", StructureLimits{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QJsonDocument document = QJsonDocument::fromJson(c.json);
    // fromJson gives a null document for malformed text. Without this check a typing error in a
    // case would compare two empty values and pass.
    ASSERT_FALSE(document.isNull());
    const QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    // The first call reads the QJsonValue directly, the second converts all of it to an
    // OrderedJsonValue before printing. The expectation is therefore the other path's output, and
    // a change to the layout has to reach both.
    EXPECT_EQ(structureText(value, ConsoleMask::replyKeys(), c.limits, c.json.size()),
              structureText(OrderedJsonValue::fromJsonValue(value), ConsoleMask::replyKeys(), c.limits, c.json.size()));
  }
}

TEST(ConsoleMaskTest, MasksEveryCredentialKeyOfAQuery) {
  const QUrl url(QStringLiteral("http://h/p?token=T1&email=abc%2Bd%40x.com&pwd=P&code=C&x=1"));
  EXPECT_EQ(ConsoleMask::maskedUrl(url, ConsoleMask::requestKeys()),
            QStringLiteral("http://h/p?token=******&email=a*****d@x.com&pwd=******&code=******&x=1"));
}

TEST(ConsoleMaskTest, CardNumbersKeepTheirTailNamesAndDetailsAreMasked) {
  const OrderedJsonMap body{{"cardNo", "6217856000125678"},
                            {"cardNoEdit", "8866"},
                            {"bankAccount", "012875000123456"},
                            {"bankUser", "演示机构"},
                            {"branchName", "Beneficiary's Name/账户名：X"},
                            {"email", "demo@seldra.local"},
                            {"code", "123456"},
                            {"bankName", "汇丰银行"},
                            // Only the parts before the first "@" and after the last show.
                            {"backup", OrderedJsonMap{{"email", "spare@in@@between@y.local"}}}};
  const QString text = Map2StringEx::mapToStructureString(body, ConsoleMask::requestKeys());
  // The quotes belong to the search text, so the masked form has to be the whole value:
  // 6217856000125678 leaves only its last four digits. The 8866 of cardNoEdit is hidden
  // altogether, as a tail of four would show all of it.
  for (const char* shown : {"\"****5678\"", "\"cardNoEdit\" : \"******\"", "\"****3456\"", "\"bankUser\" : \"******\"",
                            "\"branchName\" : \"******\"", "\"d*****o@seldra.local\"", "\"code\" : \"******\"",
                            "汇丰银行", "\"s*****e@y.local\""})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
  // 123456 is both the value of code and the end of bankAccount, so a tail of six digits instead
  // of four would fail here too.
  for (const char* hidden :
       {"6217856000125678", "8866", "012875000123456", "演示机构", "账户名", "demo@", "123456", "between"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
}

}  // namespace
