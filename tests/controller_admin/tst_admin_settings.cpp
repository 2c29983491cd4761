// Taxes, restaurant settings and the WhatsApp link against the scripted server.
#include "TestMain.h"
#include "AdminFixture.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantTaxRecord.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using quenmora::test::AdminFixture;
using quenmora::test::await;
using quenmora::test::keysOf;
using quenmora::test::parse;
using quenmora::test::textsOf;
using quenmora::api::WriteOutcome;
using quenmora::wire::Json;

namespace {

// Fills in just the id and the name; the other fields of the record keep their defaults. The
// switch tests use it for both the current branch and the branch to move to.
RestaurantBranchInfo branch(qint64 id, const QString &name)
{
    RestaurantBranchInfo b;
    b.id = id;
    b.name = name;
    return b;
}

// Reads the names in list order, so comparing against the result checks the order and the number
// of tax records as well as their text.
QStringList taxNames(RestaurantController &c) { return textsOf(c.admin().taxRecords(), &RestaurantTaxRecord::name); }

}  // namespace

// Each test scripts the server's answers, runs one or more controller calls to their end with
// await, then compares what can be seen from outside: model state, banners, log, stored
// preferences and the requests sent. Several answers chained on one route are served in the order
// written, so a test that calls twice relies on that order. When calls outnumber answers, the last
// one is served again, as the tax list in taxOperations shows.
class TestAdminSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // models, banners or requests left by the one before it.
    void init()
    {
        f = std::make_unique<AdminFixture>();
        // Shortens the pause that the WhatsApp restart and logout go through before they read the
        // status again, so those tests stay quick.
        f->c().admin().setWhatsAppSettleMs(20);
    }
    void cleanup() { f.reset(); }

    // ---- Taxes -----------------------------------------------------------------------------

    void taxSources_data()
    {
        // The columns are the body of the taxes answer, the body of the form-options answer used
        // as the fallback, and the tax names expected afterwards.
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("taxes answer") << QString("{\"status\": true, \"taxes\": [{\"id\": 1, \"tax_name\": \"CGST\", \"percent\": 2.5}]}")
                                      << QString("{}") << QStringList{"CGST"};
        // An accepted but empty tax list still leads to the fallback, here with the taxes nested
        // under "data".
        QTest::newRow("empty taxes, options data")
            << QString("{\"status\": true, \"taxes\": []}")
            << QString("{\"data\": {\"taxes\": [{\"id\": 2, \"tax_name\": \"VAT\", \"percent\": 5}]}}") << QStringList{"VAT"};
        // With status false the CGST entry in the first answer does not count. The options answer
        // carries taxes in both places, and the top-level list wins over the one under "data":
        // SGST is expected, not the entry with id 4.
        QTest::newRow("refused, options top level")
            << QString("{\"status\": false, \"taxes\": [{\"id\": 1, \"tax_name\": \"CGST\"}]}")
            << QString("{\"taxes\": [{\"id\": 3, \"tax_name\": \"SGST\"}], \"data\": {\"taxes\": [{\"id\": 4}]}}")
            << QStringList{"SGST"};
        // When neither source yields a tax, the records already loaded stay. An empty answer does
        // not clear the list.
        QTest::newRow("both empty keep the list") << QString("{\"status\": true}") << QString("{\"taxes\": []}")
                                                  << QStringList{"Old"};
        // Neither the bare number 5 nor the object without a name becomes a record. That leaves
        // nothing usable, so the old list stays, as with an empty answer.
        QTest::newRow("bad option entries ignored") << QString("{\"status\": true}")
                                                    << QString("{\"taxes\": [5, {\"id\": 1}]}") << QStringList{"Old"};
    }
    void taxSources()
    {
        QFETCH(QString, taxes);
        QFETCH(QString, options);
        QFETCH(QStringList, names);
        f->server->on("GET", "/api/v1/taxes").reply(200, Json::parse(taxes.toStdString()));
        f->server->on("GET", "/api/v1/menu-items/form-options").reply(200, Json::parse(options.toStdString()));
        // Seeds one known record, so that a kept list can be told apart from a replaced or cleared
        // one.
        f->c().admin().taxRecords().replace({RestaurantTaxRecord(9, "Old", 1)});
        // The trace is set up just before the call, so it holds only the changes the fetch makes.
        // Exactly one true and one false are expected, whichever source supplied the taxes.
        quenmora::test::FlagTrace busy(&f->c().admin(), &AdminDomain::isTaxesLoadingChanged, &AdminDomain::isTaxesLoading);
        await(f->c().admin().fetchTaxesApi());
        QCOMPARE(taxNames(f->c()), names);
        // The POS taxes were empty: they follow the tax records.
        QCOMPARE(f->c().catalogue().posTaxes().size(), 1);
        // Holds for the rows that keep the list too: there the POS taxes receive "Old", although
        // no answer contained a tax.
        QCOMPARE(f->c().catalogue().posTaxes().at(0).name, names.at(0));
        QCOMPARE(busy.values, (QList<bool>{true, false}));
    }

    // The first fetch fills the empty POS taxes with CGST at 2.5. The second replaces the tax
    // records with VAT but must leave the POS copy alone, so id 1 and 2.5 are still expected
    // there.
    void posTaxesFilledOnlyWhileEmpty()
    {
        f->server->on("GET", "/api/v1/taxes")
            .reply(200, parse("{\"status\": true, \"taxes\": [{\"id\": 1, \"tax_name\": \"CGST\", \"percent\": 2.5}]}"))
            .reply(200, parse("{\"status\": true, \"taxes\": [{\"id\": 2, \"tax_name\": \"VAT\", \"percent\": 5}]}"));
        await(f->c().admin().fetchTaxesApi());
        await(f->c().admin().fetchTaxesApi());
        QCOMPARE(taxNames(f->c()), QStringList{"VAT"});
        QCOMPARE(f->c().catalogue().posTaxes().size(), 1);
        QCOMPARE(f->c().catalogue().posTaxes().at(0).id, 1);
        QCOMPARE(f->c().catalogue().posTaxes().at(0).percent, 2.5);
    }

    // A malformed entry in the main taxes answer fails the whole fetch, unlike one in the options
    // answer, which is skipped. The old records stay, the error is logged, the loading flag drops
    // and the fallback is not asked.
    void taxEntryNotAnObjectIsLogged()
    {
        f->server->on("GET", "/api/v1/taxes").reply(200, parse("{\"status\": true, \"taxes\": [7]}"));
        f->c().admin().taxRecords().replace({RestaurantTaxRecord(9, "Old", 1)});
        await(f->c().admin().fetchTaxesApi());
        QCOMPARE(taxNames(f->c()), QStringList{"Old"});
        QVERIFY(f->log->contains("❌ [fetchTaxesApi] "));
        QVERIFY(!f->c().admin().isTaxesLoading());
        QCOMPARE(f->server->count("GET", "/api/v1/menu-items/form-options"), 0);
    }

    void taxOperations()
    {
        f->server->on("POST", "/api/v1/taxes").reply(201, Json{{"status", true}});
        // A refusal sent with HTTP 200: the status field in the body decides, not the HTTP code
        // alone.
        f->server->on("PUT", "/api/v1/taxes/4").reply(200, Json{{"status", false}, {"message", "Duplicate name"}});
        // The first answer has "success" but no "status", which does not count as a confirmed
        // delete. The second has the status and a message of its own.
        f->server->on("DELETE", "/api/v1/taxes/4")
            .reply(200, Json{{"success", true}})
            .reply(200, Json{{"status", true}, {"message", "Removed"}});
        f->server->on("GET", "/api/v1/taxes")
            .reply(200, parse("{\"status\": true, \"taxes\": [{\"id\": 4, \"tax_name\": \"CGST\", \"percent\": 2.5},"
                              " {\"id\": 5, \"tax_name\": \"SGST\", \"percent\": 2.5}]}"));
        // The padded name goes out trimmed, as the body comparison below shows.
        QVERIFY(await(f->c().admin().createTaxApi("  CGST ", 2.5)));
        // The body is compared as text, so the order of the keys matters as well. value(0) gives
        // an empty value when no request was made, so the comparison fails cleanly instead of
        // reading past the end of the list.
        QCOMPARE(f->bodiesTo("POST", "/api/v1/taxes").value(0).dump(), std::string("{\"tax_name\":\"CGST\",\"percent\":2.5}"));
        QCOMPARE(taxNames(f->c()), (QStringList{"CGST", "SGST"}));
        QVERIFY(!await(f->c().admin().updateTaxApi(4, "SGST", 9)));
        // The refused delete must not drop the record locally, so both names are still expected
        // afterwards.
        QVERIFY(!await(f->c().admin().deleteTaxApi(4)));
        QCOMPARE(taxNames(f->c()), (QStringList{"CGST", "SGST"}));
        QVERIFY(await(f->c().admin().deleteTaxApi(4)));
        // Only SGST is left, although the scripted list still contains both taxes: a confirmed
        // delete removes the record locally and does not read the list again. The request list
        // below confirms this, with no GET after the last DELETE.
        QCOMPARE(taxNames(f->c()), QStringList{"SGST"});
        // Two of the four texts are defaults, used when the answer has no message: the add and the
        // first delete. The other two come from the server.
        QCOMPARE(f->banners->lines(), (QStringList{"success: Tax added successfully", "error: Duplicate name",
                                                   "error: Failed to delete tax", "success: Removed"}));
        // The taxes were never loaded before the add: they are read before it is sent.
        QCOMPARE(f->requestLines(), (QStringList{"GET /api/v1/taxes", "POST /api/v1/taxes", "GET /api/v1/taxes",
                                                 "PUT /api/v1/taxes/4", "DELETE /api/v1/taxes/4",
                                                 "DELETE /api/v1/taxes/4"}));
    }

    // ---- Settings --------------------------------------------------------------------------

    void settingsLoad()
    {
        // Three answers in turn: a refused one, one with just a top-level name, and a full one
        // with a restaurant object and a tax.
        f->server->on("GET", "/api/v1/restaurant-settings")
            .reply(200, parse("{\"status\": false, \"restaurant\": {\"name\": \"Nope\"}}"))
            .reply(200, parse("{\"status\": true, \"name\": \"Tandoor House\", \"taxes\": []}"))
            .reply(200, parse("{\"status\": true, \"restaurant\": {\"id\": 3, \"name\": \"Spice Route\", \"upi_id\": \"spice@upi\"},"
                              " \"taxes\": [{\"id\": 1, \"tax_name\": \"GST\", \"percent\": 5}]}"));
        f->c().admin().taxRecords().replace({RestaurantTaxRecord(9, "Old", 1)});
        await(f->c().admin().fetchRestaurantSettingsApi());
        // A refused answer leaves the settings unset, even though it carries a restaurant named
        // "Nope".
        QVERIFY(!f->c().admin().restaurantSettings());
        await(f->c().admin().fetchRestaurantSettingsApi());
        QCOMPARE(f->c().admin().restaurantSettings()->name, QStringLiteral("Tandoor House"));
        QCOMPARE(f->c().session().restaurantName(), QStringLiteral("Tandoor House"));
        // A bare name updates the settings and the displayed name, but it is not a profile: the
        // session's restaurant stays empty and nothing is written to the preferences. The empty
        // tax list in the same answer does not clear "Old".
        QVERIFY(!f->c().session().restaurant());
        QCOMPARE(taxNames(f->c()), QStringList{"Old"});
        QVERIFY(!f->doubles->preferences->values.contains(RestaurantApiService::restaurantKey));
        await(f->c().admin().fetchRestaurantSettingsApi());
        QCOMPARE(f->c().session().restaurantName(), QStringLiteral("Spice Route"));
        QCOMPARE(f->c().session().restaurant()->upiId, QStringLiteral("spice@upi"));
        QCOMPARE(taxNames(f->c()), QStringList{"GST"});
        // The profile is the session's now, and stored.
        QCOMPARE(f->api->restaurantInfo()->name, QStringLiteral("Spice Route"));
        QVERIFY(f->doubles->preferences->values.value(RestaurantApiService::restaurantKey).contains("spice@upi"));
        // Taxes that arrive with the settings replace the tax records but do not fill the POS
        // taxes, in contrast to fetchTaxesApi, which fills them while they are empty.
        QVERIFY(f->c().catalogue().posTaxes().isEmpty());
        QVERIFY(!f->c().admin().isSettingsLoading());
    }

    void settingsSaveSendsTrimmedValuesBlankOnesBlankAndReloads()
    {
        f->server->on("POST", "/api/v1/restaurant-settings")
            .reply(200, parse("{\"status\": true, \"restaurant\": {\"id\": 3, \"name\": \"Spice Route\"}}"));
        // The re-read answers with a name alone, which does not create a profile. The session
        // profile checked at the end therefore has to come from the restaurant object in the POST
        // answer.
        f->server->on("GET", "/api/v1/restaurant-settings").reply(200, parse("{\"status\": true, \"name\": \"Spice Route\"}"));
        quenmora::test::FlagTrace saving(
            &f->c().admin(), &AdminDomain::isSettingsSavingChanged, &AdminDomain::isSettingsSaving);
        // The arguments after the name are address, email, phone, UPI id and theme. The address of
        // two spaces is sent as "" and the email is trimmed, while the phone passed as nullopt is
        // left out of the body. A blank therefore clears a value, and nullopt leaves it
        // unmentioned.
        QVERIFY(await(f->c().admin().updateRestaurantSettingsApi(" Spice Route ", QString("  "), QString(" a@b.in "),
                                                         std::nullopt, QString("spice@upi"), QString(""))));
        QCOMPARE(f->bodiesTo("POST", "/api/v1/restaurant-settings").value(0).dump(),
                 std::string("{\"name\":\"Spice Route\",\"email\":\"a@b.in\",\"address\":\"\",\"upi_id\":\"spice@upi\",\"theme_hex\":\"\"}"));
        QCOMPARE(f->banners->lines(), QStringList{"success: Settings updated successfully"});
        QCOMPARE(f->requestLines(),
                 (QStringList{"POST /api/v1/restaurant-settings", "GET /api/v1/restaurant-settings"}));
        QCOMPARE(f->c().session().restaurant()->name, QStringLiteral("Spice Route"));
        QVERIFY(f->doubles->preferences->values.contains(RestaurantApiService::restaurantKey));
        QCOMPARE(saving.values, (QList<bool>{true, false}));
    }

    void settingsSaveWithLogoIsMultipart()
    {
        // The directory is deleted with this object, so it has to live until the upload has read
        // the logo.
        QTemporaryDir dir;
        const QString logo = dir.filePath("logo.png");
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNGDATA");
        // QFile buffers its writes. Closing it puts the bytes on disk before the controller opens
        // the same path.
        file.close();
        f->server->on("POST", "/api/v1/restaurant-settings").reply(200, Json{{"status", true}});
        // The re-read after the save is refused, yet the save is still expected to return true:
        // its result depends on the POST.
        f->server->on("GET", "/api/v1/restaurant-settings").reply(200, Json{{"status", false}});
        // Passing a logo path turns the request into multipart, with the text values as parts
        // beside the file. This call also sets the phone, which the JSON test above leaves out.
        QVERIFY(await(f->c().admin().updateRestaurantSettingsApi("Spice", std::nullopt, std::nullopt, QString("98"),
                                                         std::nullopt, QString("#112233"), logo)));
        const auto request = f->server->requestsTo("POST", "/api/v1/restaurant-settings").value(0);
        QCOMPARE(request.part("logo")->data, QByteArray("PNGDATA"));
        QCOMPARE(request.part("name")->data, QByteArray("Spice"));
        QCOMPARE(request.part("phone_number")->data, QByteArray("98"));
        QCOMPARE(request.part("theme_hex")->data, QByteArray("#112233"));
    }

    void settingsSaveRefusal_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("banner");
        // The first entry of a field's error list takes precedence over the general message.
        QTest::newRow("first field error")
            << QString("{\"status\": false, \"message\": \"Invalid\", \"errors\": {\"email\": [\"Bad e-mail\"]}}")
            << QString("error: Bad e-mail");
        // Here the error for "email" is a plain string and not a list, so it is passed over and
        // the message is shown.
        QTest::newRow("message") << QString("{\"status\": false, \"message\": \"Invalid\", \"errors\": {\"email\": \"x\"}}")
                                 << QString("error: Invalid");
        // With neither errors nor a message the fixed text is used. The "success" field does not
        // rescue an answer that arrives with HTTP 422.
        QTest::newRow("fixed") << QString("{\"success\": true}") << QString("error: Failed to update settings");
    }
    void settingsSaveRefusal()
    {
        QFETCH(QString, reply);
        QFETCH(QString, banner);
        f->server->on("POST", "/api/v1/restaurant-settings").reply(422, Json::parse(reply.toStdString()));
        QVERIFY(!await(f->c().admin().updateRestaurantSettingsApi("Spice")));
        QCOMPARE(f->banners->lines(), QStringList{banner});
        // A refused save is not followed by a re-read of the settings.
        QCOMPARE(f->requestLines(), QStringList{"POST /api/v1/restaurant-settings"});
        QVERIFY(!f->c().admin().isSettingsSaving());
    }

    // ---- Branches --------------------------------------------------------------------------

    void switchToCurrentBranchSendsNothing()
    {
        f->c().session().setCurrentBranch(branch(2, "Koramangala"));
        // The argument is a separately built record with the same values, so the check for
        // "already there" cannot depend on it being the same object.
        await(f->c().session().switchBranch(branch(2, "Koramangala")));
        QVERIFY(f->server->requests().isEmpty());
        QVERIFY(f->banners->lines().isEmpty());
    }

    void switchBranchReloadsBranchesAndDashboard()
    {
        f->c().session().setCurrentBranch(branch(1, "Indiranagar"));
        f->server->on("POST", "/api/v1/branches/switch").reply(200, Json{{"status", true}, {"message", "Now at Koramangala"}});
        // One branch's latitude cannot be read: it loads without one.
        f->server->on("GET", "/api/v1/branches")
            .reply(200, parse("{\"status\": true, \"branches\": [{\"id\": 1, \"name\": \"Indiranagar\", \"lat\": \"abc\"},"
                              " {\"id\": 2, \"name\": \"Koramangala\", \"lat\": 12.9, \"is_current_active\": true}]}"));
        await(f->c().session().switchBranch(branch(2, "Koramangala")));
        QCOMPARE(f->bodiesTo("POST", "/api/v1/branches/switch").value(0).dump(), std::string("{\"branch_id\":2}"));
        // The current branch changes after the server has accepted the switch; the refused case
        // below keeps the old one.
        QCOMPARE(f->c().session().currentBranch()->id, 2);
        QCOMPARE(f->c().session().currentBranchName(), QStringLiteral("Koramangala"));
        QCOMPARE(f->c().session().branchNames(), (QStringList {"Indiranagar", "Koramangala"}));
        QVERIFY(!f->c().session().branches().at(0).lat);
        QCOMPARE(f->banners->lines(), QStringList{"success: Now at Koramangala"});
        // The dashboard request is not part of what switchBranch waits for, so the test polls for
        // it.
        QTRY_VERIFY(f->server->count("GET", "/api/v1/dashboard") == 1);
        // Just the first two requests have a fixed order: the switch, then the branch list. What
        // follows runs without being awaited, so it is cut off before the comparison.
        QCOMPARE(f->requestLines().mid(0, 2), (QStringList{"POST /api/v1/branches/switch", "GET /api/v1/branches"}));
        // The stored branch is polled for as well, since it may be written after the call has
        // returned.
        QTRY_VERIFY(f->doubles->preferences->values.value(RestaurantApiService::activeBranchKey).contains("Koramangala"));
    }

    void switchBranchRefused()
    {
        f->c().session().setCurrentBranch(branch(1, "Indiranagar"));
        // The name has its own setter, so it is given a known value here; a refused switch must
        // leave both the branch and its name as they were.
        f->c().session().setCurrentBranchName("Indiranagar");
        f->server->on("POST", "/api/v1/branches/switch").reply(403, Json{{"status", false}});
        await(f->c().session().switchBranch(branch(2, "Koramangala")));
        QCOMPARE(f->c().session().currentBranch()->id, 1);
        QCOMPARE(f->c().session().currentBranchName(), QStringLiteral("Indiranagar"));
        QCOMPARE(f->banners->lines(), QStringList{"error: Failed to switch branch"});
        QCOMPARE(f->requestLines(), QStringList{"POST /api/v1/branches/switch"});
    }

    void deleteBranch()
    {
        // The refusal shows the server's message and reads nothing again. The accepted delete has
        // no message, so the default text appears, and the branch list is read afterwards.
        f->server->on("DELETE", "/api/v1/branches/3")
            .reply(409, Json{{"status", false}, {"message", "Branch has orders"}})
            .reply(200, Json{{"status", true}});
        f->server->on("GET", "/api/v1/branches").reply(200, parse("{\"status\": true, \"branches\": []}"));
        QVERIFY(!await(f->c().session().deleteBranchApi(3)));
        QVERIFY(await(f->c().session().deleteBranchApi(3)));
        QCOMPARE(f->banners->lines(), (QStringList{"error: Branch has orders", "success: Branch deleted successfully"}));
        QCOMPARE(f->requestLines(),
                 (QStringList{"DELETE /api/v1/branches/3", "DELETE /api/v1/branches/3", "GET /api/v1/branches"}));
    }

    // ---- Menu import -----------------------------------------------------------------------

    void bulkImportSendsFileAndReloadsCatalogue()
    {
        // The two flags disagree on purpose: "status" decides, so the import counts as successful.
        f->server->on("POST", "/api/v1/menu-items/bulk-import").reply(200, Json{{"success", false}, {"status", true}});
        quenmora::test::FlagTrace busy(
            &f->c().catalogue(), &CatalogueDomain::isMenuLoadingChanged, &CatalogueDomain::isMenuLoading);
        QVERIFY(await(f->c().catalogue().bulkImportMenuItemsApi(QByteArray("name,price\nTea,20\n"), "menu.csv", std::nullopt, "7")));
        const auto request = f->server->requestsTo("POST", "/api/v1/menu-items/bulk-import").value(0);
        QCOMPARE(request.part("file")->data, QByteArray("name,price\nTea,20\n"));
        // The one kitchen value goes out under three part names, and each must carry the same
        // text.
        QCOMPARE(request.part("kitchen_type")->data, QByteArray("7"));
        QCOMPARE(request.part("kitchen")->data, QByteArray("7"));
        QCOMPARE(request.part("kitchen_id")->data, QByteArray("7"));
        QCOMPARE(f->banners->lines(), QStringList{"success: Menu items imported successfully!"});
        QCOMPARE(busy.values.value(0), true);
        QVERIFY(!f->c().catalogue().isMenuLoading());
        // The catalogue reload was started without waiting.
        QTRY_VERIFY(f->server->count("GET", "/api/v1/pos/items") >= 1);
    }

    void bulkImportRefusedOrUnreadable()
    {
        f->server->on("POST", "/api/v1/menu-items/bulk-import").reply(422, Json{{"status", false}});
        // An empty kitchen text means that the kitchen parts are left out, not sent blank.
        QVERIFY(!await(f->c().catalogue().bulkImportMenuItemsApi(QByteArray("x"), "menu.csv", std::nullopt, "")));
        const auto request = f->server->requestsTo("POST", "/api/v1/menu-items/bulk-import").value(0);
        QVERIFY(!request.part("kitchen_type"));
        QVERIFY(!request.part("kitchen_id"));
        // With no bytes given, the content has to come from the path, which does not exist. The
        // failure must end as false with a banner, not escape as an exception.
        QVERIFY(!await(f->c().catalogue().bulkImportMenuItemsApi(std::nullopt, "menu.csv", QString("/nonexistent/menu.csv"),
                                                     "Main Kitchen")));
        // QCOMPARE leaves the test function when it fails, so this check on the size protects the
        // at(0) and at(1) reads below it.
        QCOMPARE(f->banners->lines().size(), 2);
        QCOMPARE(f->banners->lines().at(0), QStringLiteral("error: Bulk import failed"));
        QVERIFY(f->banners->lines().at(1).startsWith("error: Error importing menu items: "));
        QVERIFY(!f->c().catalogue().isMenuLoading());
        QCOMPARE(f->server->count("GET", "/api/v1/pos/items"), 0);
    }

    // ---- WhatsApp --------------------------------------------------------------------------

    void whatsAppStatusApplied()
    {
        // The second answer leaves out the QR code, the name and the info. The third has spaces
        // and a capital in its status, and an info that is not an object.
        f->server->on("GET", "/api/v1/whatsapp/status")
            .reply(200, parse("{\"status\": \"qr_ready\", \"qr\": \"QR-1\", \"name\": \"Spice\", \"info\": {\"phone\": \"91\"}}"))
            .reply(200, parse("{\"status\": \"qr_ready\"}"))
            .reply(200, parse("{\"status\": \" Connected \", \"info\": 5}"));
        await(f->c().admin().fetchWhatsAppStatusLiveApi());
        QCOMPARE(f->c().admin().whatsAppQr(), QStringLiteral("QR-1"));
        QCOMPARE(f->c().admin().whatsAppAccountName(), QStringLiteral("Spice"));
        QCOMPARE_JSON(f->c().admin().whatsAppInfo(), Json({{"phone", "91"}}));
        QVERIFY(!f->c().admin().isWhatsAppConnected());
        await(f->c().admin().fetchWhatsAppStatusLiveApi());
        // A missing QR code keeps the previous one while the link is still pending. The info gets
        // no such treatment: without an object in the answer it becomes empty.
        QCOMPARE(f->c().admin().whatsAppQr(), QStringLiteral("QR-1"));
        QCOMPARE_JSON(f->c().admin().whatsAppInfo(), Json::object());
        await(f->c().admin().fetchWhatsAppStatusLiveApi());
        // Once connected, the old QR code is dropped, while the account name stays although the
        // answer did not repeat it. " Connected " also has to be recognised despite its spaces and
        // capital.
        QCOMPARE(f->c().admin().whatsAppQr(), QString());
        QCOMPARE(f->c().admin().whatsAppAccountName(), QStringLiteral("Spice"));
        QVERIFY(f->c().admin().isWhatsAppConnected());
        QVERIFY(f->banners->lines().isEmpty());
    }

    void whatsAppStatusFailureKeepsState_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("refused") << false << false;
        QTest::newRow("no connection") << false << true;
        QTest::newRow("silent") << true << false;
    }
    void whatsAppStatusFailureKeepsState()
    {
        QFETCH(bool, silent);
        QFETCH(bool, serverDown);
        // The refusal carries a QR code of its own, "X", so the test would notice if any part of a
        // failed answer were applied.
        f->server->on("GET", "/api/v1/whatsapp/status")
            .reply(401, parse("{\"status\": false, \"message\": \"Unauthenticated.\", \"qr\": \"X\"}"));
        if (serverDown)
            f->server->stop();
        // State as it would be on a linked account; none of it may change when the read fails.
        f->c().admin().setWhatsAppStatus("connected");
        f->c().admin().setWhatsAppQr("QR-1");
        f->c().admin().setWhatsAppInfo(Json{{"phone", "91"}});
        quenmora::test::FlagTrace busy(
            &f->c().admin(), &AdminDomain::isWhatsAppStatusLoadingChanged, &AdminDomain::isWhatsAppStatusLoading);
        await(f->c().admin().fetchWhatsAppStatusLiveApi(silent));
        QCOMPARE(f->c().admin().whatsAppStatus(), QStringLiteral("connected"));
        QCOMPARE(f->c().admin().whatsAppQr(), QStringLiteral("QR-1"));
        QCOMPARE_JSON(f->c().admin().whatsAppInfo(), Json({{"phone", "91"}}));
        // A silent read must not touch the loading flag at all, so an empty trace is expected and
        // not merely a flag that ends as false.
        QCOMPARE(busy.values, silent ? QList<bool>{} : (QList<bool>{true, false}));
        if (silent) {
            QVERIFY(f->banners->lines().isEmpty());
        } else {
            QCOMPARE(f->banners->lines().size(), 1);
            QVERIFY(f->banners->last().startsWith(serverDown ? "error: Connection error: " : "error: Unauthenticated."));
        }
        // The log entry is written in all three rows: silent suppresses the banner and the loading
        // flag, not the log.
        QVERIFY(f->log->contains("❌ [WHATSAPP STATUS ERROR] fetchWhatsAppStatusLiveApi: "));
    }

    void whatsAppRestartRereadsStatus()
    {
        // For the restart, "success" without "status" is enough, unlike for the tax delete.
        f->server->on("POST", "/api/v1/whatsapp/restart").reply(200, Json{{"success", true}});
        f->server->on("GET", "/api/v1/whatsapp/status").reply(200, parse("{\"status\": \"qr_ready\", \"qr\": \"QR-2\"}"));
        quenmora::test::FlagTrace restarting(
            &f->c().admin(), &AdminDomain::isWhatsAppRestartingChanged, &AdminDomain::isWhatsAppRestarting);
        QVERIFY(await(f->c().admin().restartWhatsAppClientLiveApi()));
        QCOMPARE(f->requestLines(), (QStringList{"POST /api/v1/whatsapp/restart", "GET /api/v1/whatsapp/status"}));
        QVERIFY(f->server->requests().at(0).body.isEmpty());
        QCOMPARE(f->c().admin().whatsAppQr(), QStringLiteral("QR-2"));
        QCOMPARE(f->banners->lines(), QStringList{"info: WhatsApp client restarted. Refreshing QR..."});
        QCOMPARE(restarting.values, (QList<bool>{true, false}));
        // The re-read inside the restart must also leave its own loading flag down.
        QVERIFY(!f->c().admin().isWhatsAppStatusLoading());
    }

    void whatsAppDisconnect()
    {
        // In the refusal "error" takes precedence over "message", so "Client busy" is shown and
        // "Ignored" is not.
        f->server->on("POST", "/api/v1/whatsapp/logout")
            .reply(200, Json{{"status", false}, {"error", "Client busy"}, {"message", "Ignored"}})
            .reply(200, Json{{"status", true}, {"message", "Logged out"}});
        // The delay keeps the re-read open long enough for the checks below to run while the
        // logout is still in progress.
        f->server->on("GET", "/api/v1/whatsapp/status").reply(200, parse("{\"status\": \"disconnected\"}")).delay(100);
        f->c().admin().setWhatsAppStatus("connected");
        f->c().admin().setWhatsAppInfo(Json{{"phone", "91"}});
        QVERIFY(!await(f->c().admin().logoutWhatsAppClientLiveApi()));
        QCOMPARE(f->c().admin().whatsAppStatus(), QStringLiteral("connected"));
        // Started but not awaited yet, so the state in the middle of the logout can be examined.
        auto task = f->c().admin().logoutWhatsAppClientLiveApi();
        // The status has to turn to disconnected before the task ends. Polling lets the event loop
        // run, and the delayed re-read leaves time to see the change with the logout flag still
        // up.
        QTRY_COMPARE(f->c().admin().whatsAppStatus(), QStringLiteral("disconnected"));
        QCOMPARE_JSON(f->c().admin().whatsAppInfo(), Json::object());
        QVERIFY(f->c().admin().isWhatsAppLoggingOut());  // through the wait and the re-read
        // The task is now run to its end, and only after that must the logout flag be down.
        QVERIFY(await(std::move(task)));
        QVERIFY(!f->c().admin().isWhatsAppLoggingOut());
        QCOMPARE(f->banners->lines(), (QStringList{"error: Client busy", "info: Logged out"}));
    }

    void whatsAppTestMessage_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("sent");
        // Ten digits are taken as a number without a country code: the space goes and 91 is put in
        // front, giving twelve digits.
        QTest::newRow("ten digits with spaces") << QString("98765 43210") << QString("919876543210");
        // A number that brings its own country code loses the plus and the spaces, but gets no 91
        // added.
        QTest::newRow("own country code") << QString("+44 7700 900123") << QString("447700900123");
    }
    void whatsAppTestMessage()
    {
        QFETCH(QString, phone);
        QFETCH(QString, sent);
        f->server->on("POST", "/api/v1/whatsapp/send").reply(200, Json{{"status", true}});
        QCOMPARE(await(f->c().admin().sendWhatsAppTestMessageLiveApi("Hello", phone)), WriteOutcome::confirmed);
        QCOMPARE_JSON(f->bodiesTo("POST", "/api/v1/whatsapp/send").value(0),
                 Json({{"phone", sent.toStdString()}, {"message", "Hello"}}));
        // The plus is added back for the banner only; the request carries bare digits.
        QCOMPARE(f->banners->lines(), QStringList{"success: Test message sent to +" + sent + " successfully!"});
    }

    void whatsAppTestMessageRefused()
    {
        // A readable answer that rejects the message counts as refused, which tells the caller
        // that it was not sent. Its text goes straight into the banner.
        f->server->on("POST", "/api/v1/whatsapp/send").reply(422, Json{{"message", "Not linked"}});
        QCOMPARE(await(f->c().admin().sendWhatsAppTestMessageLiveApi("Hello", "98765 43210")), WriteOutcome::refused);
        QCOMPARE(f->banners->lines(), QStringList{"error: Not linked"});
        QVERIFY(!f->c().admin().isWhatsAppTestSending());
    }

    // A message whose answer was lost may have gone: it says so, and is not told as refused.
    void whatsAppTestMessageLost()
    {
        // The gateway answers with an HTML page in place of JSON, so there is nothing that
        // confirms or refuses the send. The outcome is unknown, and the banner is a warning, not
        // an error.
        f->server->on("POST", "/api/v1/whatsapp/send").replyText(504, "<html><h1>Gateway Time-out</h1></html>", "text/html");
        QCOMPARE(await(f->c().admin().sendWhatsAppTestMessageLiveApi("Hello", "98765 43210")), WriteOutcome::unknown);
        QCOMPARE(f->banners->lines(),
                 QStringList{"warning: No confirmation from the server (HTTP 504: Gateway Timeout): the test message to "
                             "+919876543210 may have been sent. Check the phone before you send it again."});
        // Exactly one request: the send must not be repeated automatically, since the first may
        // have gone through and a second would deliver the message twice.
        QCOMPARE(f->server->count("POST", "/api/v1/whatsapp/send"), 1);
        QVERIFY(!f->c().admin().isWhatsAppTestSending());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; Q_OBJECT
// and the private test slots need that generated code to link and run.
QUENMORA_TEST(TestAdminSettings)
#include "tst_admin_settings.moc"
