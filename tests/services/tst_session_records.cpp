// The session records: lenient reading, defaults, flag forms and the stored JSON form.
#include "TestMain.h"
#include "JsonText.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantSession.h"

#include <QtTest/QTest>

using Json = quenmora::wire::Json;
using quenmora::test::parse;

// Lets Qt Test carry this type in a data column, as branchCoordinates() does. It has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The keys of a record's JSON as "a,b,c".
QString keyText(const Json &obj) { return quenmora::test::keysOf(obj).join(QLatin1Char(',')); }

}  // namespace

// These tests need no server and no stores: JSON text goes through fromJson(), and the fields or
// the output of toJson() are checked. Single values of the wrong kind fall back to a default or to
// nothing, whereas a list of the wrong kind throws ParseError. The sign-in and the restore depend
// on that exception to reject a broken record.
class TestSessionRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userIds_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        QTest::newRow("integer") << QString("{\"id\": 7}") << qint64(7);
        // Text is accepted as an id when it is a whole number, so "17" gives 17 while "abc" gives
        // 0.
        QTest::newRow("whole-number text") << QString("{\"id\": \"17\"}") << qint64(17);
        QTest::newRow("word") << QString("{\"id\": \"abc\"}") << qint64(0);
        // A real number is not converted, even when it has no fraction: 7.0 gives 0 and not 7.
        QTest::newRow("real") << QString("{\"id\": 7.0}") << qint64(0);
        QTest::newRow("absent") << QString("{}") << qint64(0);
    }
    void userIds()
    {
        QFETCH(QString, json);
        QFETCH(qint64, id);
        QCOMPARE(RestaurantAuthUser::fromJson(Json::parse(json.toStdString())).id, id);
    }

    void userAlternativeKeys()
    {
        // "photo" and "image" are both present to fix which one wins. The phone number arrives as
        // a JSON number too large for 32 bits and must become text with all its digits.
        const auto u = RestaurantAuthUser::fromJson(
            parse("{\"phone\": 9876543210, \"photo\": \"p.png\", \"image\": \"i.png\", \"restaurant_id\": \"12\"}"));
        QCOMPARE(u.phoneNumber, std::optional<QString>(QStringLiteral("9876543210")));
        QCOMPARE(u.profilePhotoUrl, std::optional<QString>(QStringLiteral("p.png")));
        QCOMPARE(u.restaurantId, std::optional<qint64>(12));
        // An absent optional id stays empty, unlike the user's own id, which falls back to 0.
        QVERIFY(!u.branchId.has_value());
        QCOMPARE(u.locale, QStringLiteral("en"));

        // A null phone number counts as absent; it must not turn into the text "null" or an empty
        // string.
        const auto avatarOnly = RestaurantAuthUser::fromJson(parse("{\"avatar\": \"a.png\", \"phone_number\": null}"));
        QCOMPARE(avatarOnly.profilePhotoUrl, std::optional<QString>(QStringLiteral("a.png")));
        QVERIFY(!avatarOnly.phoneNumber.has_value());
        QVERIFY(!avatarOnly.restaurantId.has_value());
    }

    void userRoleLists()
    {
        // Entries that are not text are converted, so 3 becomes "3", and a null list reads as an
        // empty one.
        const auto u = RestaurantAuthUser::fromJson(parse("{\"roles\": [\"Cashier\", 3], \"permissions\": null}"));
        QCOMPARE(u.roles, (QStringList{QStringLiteral("Cashier"), QStringLiteral("3")}));
        QVERIFY(u.permissions.isEmpty());
        // A single text is not treated as a list of one. Failing here prevents a user from
        // silently ending up with no roles.
        QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, RestaurantAuthUser::fromJson(parse("{\"roles\": \"Admin\"}")));
        QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, RestaurantAuthUser::fromJson(parse("{\"permissions\": {}}")));
    }

    // The built-in administrator role is known by its identity ("role": a default role named
    // "admin" inside), never by a name the user's roles show.
    void isAdmin_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("admin");
        QTest::newRow("built-in admin") << R"({"roles": ["Admin"], "role": {"name": "admin", "is_default": true}})" << true;
        // The shown name has changed to Owner, but the identity inside "role" has not, so the user
        // is still the administrator.
        QTest::newRow("renamed built-in admin")
            << R"({"roles": ["Owner"], "role": {"name": "admin", "is_default": true}})" << true;
        // The shown name merely looks like Admin, because it ends in a no-break space. It must not
        // count, and neither does admin_2.
        QTest::newRow("Admin with a no-break space")
            << "{\"roles\": [\"Admin\u00a0\"], \"role\": {\"name\": \"admin_2\", \"is_default\": false}}" << false;
        // The right name is not enough: a role that is not a default one can also be called admin.
        QTest::newRow("a role of its own named admin")
            << R"({"roles": ["Admin"], "role": {"name": "admin", "is_default": false}})" << false;
        // The inner name is compared with its case, so ADMIN does not match.
        QTest::newRow("ADMIN inside") << R"({"roles": ["Admin"], "role": {"name": "ADMIN", "is_default": true}})" << false;
        QTest::newRow("Admin without an identity") << R"({"roles": ["Admin"]})" << false;
        QTest::newRow("Super Admin") << R"({"roles": ["Super Admin"]})" << false;
        QTest::newRow("none") << R"({})" << false;
    }
    void isAdmin()
    {
        QFETCH(QString, user);
        QFETCH(bool, admin);
        const RestaurantAuthUser u = RestaurantAuthUser::fromJson(parse(user.toUtf8().constData()));
        QCOMPARE(u.isAdmin(), admin);
        // The identity is kept with the stored session.
        QCOMPARE(RestaurantAuthUser::fromJson(u.toJson()).isAdmin(), admin);
        // Equality of the whole record also covers the fields isAdmin() does not look at.
        QCOMPARE(RestaurantAuthUser::fromJson(u.toJson()), u);
    }

    void restaurantPayeeAndFlags()
    {
        // No built-in payee: without "upi_id" the payee is empty.
        QCOMPARE(RestaurantInfo::fromJson(parse("{\"name\": \"Cafe\"}")).upiId, QString());
        QCOMPARE(RestaurantInfo::fromJson(parse("{\"upi_id\": \"\"}")).upiId, QString());
        QCOMPARE(RestaurantInfo::fromJson(parse("{\"upi_id\": \"cafe@upi\"}")).upiId, QStringLiteral("cafe@upi"));
        // The two records read "is_active" differently. The restaurant takes 1 and true but
        // refuses the text "1", while the branch below accepts that text. Sharing one flag reader
        // between them would change one of the two.
        QVERIFY(!RestaurantInfo::fromJson(parse("{\"is_active\": \"1\"}")).isActive);
        QVERIFY(RestaurantInfo::fromJson(parse("{\"is_active\": 1}")).isActive);
        QVERIFY(RestaurantInfo::fromJson(parse("{\"is_active\": true}")).isActive);
        QVERIFY(!RestaurantInfo::fromJson(parse("{\"is_active\": \"true\"}")).isActive);
        QVERIFY(RestaurantBranchInfo::fromJson(parse("{\"is_active\": \"1\"}")).isActive);
        QVERIFY(RestaurantBranchInfo::fromJson(parse("{\"is_current_active\": 1}")).isCurrentActive);
        QVERIFY(!RestaurantBranchInfo::fromJson(parse("{\"is_current_active\": \"true\"}")).isCurrentActive);
        QCOMPARE(RestaurantInfo::fromJson(parse("{\"logo\": \"l.png\"}")).logoUrl, std::optional<QString>(QStringLiteral("l.png")));
    }

    void restaurantCurrency()
    {
        // A currency of the wrong kind is dropped without an exception, so the rest of the
        // restaurant stays usable.
        QVERIFY(!RestaurantInfo::fromJson(parse("{\"currency\": [1]}")).currency);
        QVERIFY(!RestaurantInfo::fromJson(parse("{\"currency\": 5}")).currency);
        // Once the currency is an object, its missing fields get defaults; only the id 2 comes
        // from the text.
        const auto c = RestaurantInfo::fromJson(parse("{\"currency\": {\"id\": 2}}")).currency;
        QVERIFY(c);
        QCOMPARE(c->id, qint64(2));
        QCOMPARE(c->currencyName, QStringLiteral("Rupee"));
        QCOMPARE(c->currencySymbol, QStringLiteral("₹"));
        QCOMPARE(c->currencyCode, QStringLiteral("INR"));
    }

    void branchCoordinates_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<std::optional<double>>("lat");
        QTest::newRow("numeric text") << QString("{\"lat\": \"12.97\"}") << std::optional<double>(12.97);
        QTest::newRow("number") << QString("{\"lat\": 77}") << std::optional<double>(77.0);
        // Empty text means that no coordinate is known. It must not become 0.0, which would be a
        // real place on the map.
        QTest::newRow("empty text") << QString("{\"lat\": \"\"}") << std::optional<double>();
        QTest::newRow("word") << QString("{\"lat\": \"north\"}") << std::optional<double>();
        QTest::newRow("absent") << QString("{}") << std::optional<double>();
    }
    void branchCoordinates()
    {
        QFETCH(QString, json);
        QFETCH(std::optional<double>, lat);
        QCOMPARE(RestaurantBranchInfo::fromJson(Json::parse(json.toStdString())).lat, lat);
    }

    void storedFormsRoundTrip()
    {
        // The phone and the picture come in under alternative keys, "phone" and "avatar", and are
        // written under the main ones, phone_number and profile_photo_url.
        const auto user = RestaurantAuthUser::fromJson(
            parse("{\"id\": 4, \"name\": \"Asha\", \"email\": \"a@b.in\", \"phone\": \"98\", \"phone_code\": \"91\","
              " \"avatar\": \"a.png\", \"restaurant_id\": 2, \"locale\": \"hi\", \"roles\": [\"Admin\"],"
              " \"permissions\": [\"Show Menu\"]}"));
        // The list fixes the full set of keys and their order, so adding a field to the record
        // means updating it here too.
        QCOMPARE(keyText(user.toJson()), QStringLiteral("id,name,email,phone_number,phone_code,profile_photo_url,"
                                                       "restaurant_id,branch_id,locale,roles,permissions,role"));
        // Empty fields are written as null instead of being left out, and they read back as empty.
        QVERIFY(user.toJson()["branch_id"].is_null());
        QVERIFY(user.toJson()["role"].is_null());
        QCOMPARE(RestaurantAuthUser::fromJson(user.toJson()), user);

        const auto restaurant = RestaurantInfo::fromJson(
            parse("{\"id\": 2, \"name\": \"Cafe\", \"logo\": \"l.png\", \"upi_id\": \"cafe@upi\", \"is_active\": 1,"
              " \"theme_hex\": \"#FF0000\", \"currency\": {\"id\": 1, \"currency_code\": \"USD\"}}"));
        QCOMPARE(keyText(restaurant.toJson()), QStringLiteral("id,name,email,phone_number,logo_url,hash,upi_id,"
                                                             "customer_site_url,is_active,approval_status,theme_hex,currency"));
        QCOMPARE(keyText(restaurant.toJson()["currency"]), QStringLiteral("id,currency_name,currency_symbol,currency_code"));
        QCOMPARE(RestaurantInfo::fromJson(restaurant.toJson()), restaurant);
        // A record that was never filled must survive as well, so the defaults of the fields and
        // those of fromJson() have to agree.
        QCOMPARE(RestaurantInfo::fromJson(RestaurantInfo().toJson()), RestaurantInfo());

        const auto branch = RestaurantBranchInfo::fromJson(
            parse("{\"id\": 3, \"name\": \"MG Road\", \"lat\": \"12.5\", \"lng\": 77.25, \"is_active\": \"1\","
              " \"unique_hash\": \"h\", \"created_at\": \"2024-05-01T10:00:00Z\"}"));
        QCOMPARE(keyText(branch.toJson()), QStringLiteral("id,name,address,lat,lng,is_active,is_current_active,"
                                                         "unique_hash,created_at"));
        // The latitude arrived as the text "12.5" but is stored as a number, so later reads no
        // longer depend on parsing text.
        QVERIFY(branch.toJson()["lat"].is_number_float());
        QCOMPARE(RestaurantBranchInfo::fromJson(branch.toJson()), branch);
    }

    void loginResponse()
    {
        // This flag follows yet another rule: the text "true" counts as success, but the number 1
        // does not.
        QVERIFY(RestaurantLoginResponse::fromJson(parse("{\"status\": \"true\"}")).success);
        QVERIFY(RestaurantLoginResponse::fromJson(parse("{\"status\": true}")).success);
        QVERIFY(!RestaurantLoginResponse::fromJson(parse("{\"status\": 1}")).success);
        // A user that is not an object is treated as missing, and the 2 in the branch list is
        // skipped, leaving one branch.
        const auto r = RestaurantLoginResponse::fromJson(
            parse("{\"status\": true, \"token\": \"t\", \"token_type\": \"Bearer\", \"user\": \"nobody\","
              " \"branch\": {\"id\": 9}, \"branches\": [{\"id\": 1}, 2]}"));
        QCOMPARE(r.token, std::optional<QString>(QStringLiteral("t")));
        QVERIFY(!r.user);
        QCOMPARE(r.branch->id, qint64(9));
        QCOMPARE(r.branches.size(), 1);
        QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, RestaurantLoginResponse::fromJson(parse("{\"branches\": {}}")));
        // An object with a bad role list is different from the text "nobody" above: here the
        // exception of the user record passes through, and the whole answer is refused.
        QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError,
                                 RestaurantLoginResponse::fromJson(parse("{\"user\": {\"roles\": 1}}")));
    }
};

QUENMORA_TEST(TestSessionRecords)

#include "tst_session_records.moc"
