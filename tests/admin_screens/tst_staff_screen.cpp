// The staff directory and its forms: the texts of a row, the search and role filter, the
// export, deletion, the way to the role matrix, and what the add and edit forms send.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AdminScreenFixture.h"

#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/views/staff/RestaurantStaffDirectoryModel.h"
#include "restaurant/views/staff/RestaurantStaffFormModel.h"
#include "restaurant/views/staff/RestaurantStaffRules.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using quenmora::test::AdminScreenFixture;
using quenmora::test::await;
using quenmora::test::keysOf;
using quenmora::test::parse;
using quenmora::wire::Json;
using StaffRules = RestaurantStaffRules;

namespace {

// The role comes before the e-mail in the argument list, so a swapped call still compiles and only
// shows up as wrong texts. The dial code defaults to "+91" even when the phone carries a code of
// its own, which lets the tests check which of the two wins. isSelf is left alone here; team()
// sets it for its first member.
RestaurantStaff member(const QString &id, const QString &name, const QString &role, const QString &email = {},
                       const QString &phone = {}, const QString &code = QStringLiteral("+91"))
{
    RestaurantStaff s;
    s.id = id;
    s.name = name;
    s.roleName = role;
    s.email = email;
    s.phone = phone;
    s.phoneCode = code;
    return s;
}

// Each member stands for a case: the signed-in user's own record, a role in lower case, a missing
// e-mail with a number that has its own dial code, and a role with no phone. Tests rely on the
// ids, the order and the exact texts, so a change here alters the expected rows, searches and
// export lines below.
QList<RestaurantStaff> team()
{
    RestaurantStaff self = member("1", "Asha Rao", "Admin", "asha@spice.in", "9876500001");
    self.isSelf = true;
    return {self,
            member("2", "Ravi Kumar", "waiter", "ravi@spice.in", "9123456789"),
            member("3", "Meena Iyer", "Head Chef", "", "+44 20 7946 0958"),
            member("4", "Joseph", "Sommelier", "joe@spice.in", "")};
}

// Reads the names through the row model rather than the controller's list, so both the filter and
// the order of the shown rows are compared.
QStringList names(const RestaurantStaffRows &rows)
{
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out.append(rows.member(i).name);
    return out;
}

}  // namespace

// Each test works on a new fixture, which supplies the controller, a fake server, the recorded
// banners and the recorded refusals. A test usually registers its server replies, fills the staff
// list or signs in, and then drives a directory or form model. The rules in StaffRules are checked
// directly, without a model. Models are locals built on f->c(), so they are gone before cleanup()
// destroys the controller they refer to.
class TestStaffScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminScreenFixture> f;

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the staff list, banners or requests of the one before it.
    void init() { f = std::make_unique<AdminScreenFixture>(); }
    void cleanup() { f.reset(); }

    // ---- Row texts -------------------------------------------------------------------------

    void phoneTextPutsTheDialCodeFirst_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local number") << "+91" << " 98765 43210 " << "+91 98765 43210";
        // The leading blank matters: the number has to be trimmed before its first character is
        // tested for "+". Otherwise the dial code would be put in front and give "+91 +44 20 7946
        // 0958".
        QTest::newRow("number with its own code") << "+91" << " +44 20 7946 0958" << "+44 20 7946 0958";
        // With no number the code stands alone, without a trailing blank.
        QTest::newRow("no number") << "+91" << "" << "+91";
        QTest::newRow("no code") << "" << "98765" << "98765";
    }
    void phoneTextPutsTheDialCodeFirst()
    {
        QFETCH(QString, code);
        QFETCH(QString, phone);
        QFETCH(QString, expected);
        QCOMPARE(StaffRules::phoneText(code, phone), expected);
    }

    void initialAndCounts()
    {
        QCOMPARE(StaffRules::initial("ravi"), QStringLiteral("R"));
        // An empty name has no first letter, so a fixed "S" fills its place.
        QCOMPARE(StaffRules::initial(""), QStringLiteral("S"));
        // membersText() and totalText() use the same noun for every count, while showingText() has
        // a singular form for 1.
        QCOMPARE(StaffRules::membersText(1), QStringLiteral("1 Members"));
        QCOMPARE(StaffRules::showingText(1), QStringLiteral("Showing 1 staff member"));
        QCOMPARE(StaffRules::totalText(12), QStringLiteral("Total: 12 Members"));
        // The limit belongs to the table: 680 already gets it, and half a unit less does not.
        QVERIFY(!StaffRules::usesTable(679.5));
        QVERIFY(StaffRules::usesTable(680));
    }

    void roleColoursFollowTheFirstMatchingWord_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ground");
        // The role contains two words that could decide the colour, so this row pins the order in
        // which the words are tried.
        QTest::newRow("admin wins over branch") << "Branch Admin" << "#8b5cf6" << "#1f8b5cf6";
        QTest::newRow("floor manager") << "Floor Manager" << "#3b82f6" << "#1f3b82f6";
        // The ground is not always the text colour made transparent. Here, and for the cashier,
        // the delivery and the fallback rows, it has a base colour of its own, so both values must
        // be kept in step by hand.
        QTest::newRow("head chef") << "Head Chef" << "#d97706" << "#1ff59e0b";
        // "head" also occurs in "Head Chef", yet this role gets other colours, so that word alone
        // must not select the chef's pair.
        QTest::newRow("waiter in lower case") << "head waiter" << "#3a5463" << "#1f3a5463";
        QTest::newRow("cashier") << "Cashier" << "#059669" << "#1f10b981";
        QTest::newRow("delivery") << "Delivery Executive" << "#0891b2" << "#1f06b6d4";
        QTest::newRow("anything else") << "Sommelier" << "#616161" << "#1f9e9e9e";
    }
    void roleColoursFollowTheFirstMatchingWord()
    {
        QFETCH(QString, role);
        QFETCH(QString, text);
        QFETCH(QString, ground);
        const StaffRules::RoleColors c = StaffRules::roleColors(role);
        QCOMPARE(c.text.name(QColor::HexRgb), text);
        // HexArgb puts the alpha first: in "#1f8b5cf6" the alpha is 1f, or 31 of 255, about 12
        // percent. The text colour is compared without alpha.
        QCOMPARE(c.background.name(QColor::HexArgb), ground);
    }

    // ---- Filter ----------------------------------------------------------------------------

    void searchAndRoleChipNarrowTheList_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"Asha Rao", "Ravi Kumar", "Meena Iyer", "Joseph"};
        // The search text is trimmed before use. Untrimmed, three blanks would be looked for
        // literally and match nobody.
        QTest::newRow("blanks only match everyone") << "   " << "All" << all;
        QTest::newRow("name in any case") << " RAVI " << "All" << QStringList{"Ravi Kumar"};
        // Meena has no e-mail, so she is the one member left out.
        QTest::newRow("e-mail") << "spice.in" << "All" << QStringList{"Asha Rao", "Ravi Kumar", "Joseph"};
        QTest::newRow("stored phone") << "7946" << "All" << QStringList{"Meena Iyer"};
        // All four members have "+91" as their stored code, so an empty result shows that the
        // search reads the phone field and not the text shown in the row.
        QTest::newRow("dial code is not searched") << "+91" << "All" << QStringList{};
        QTest::newRow("role text") << "chef" << "All" << QStringList{"Meena Iyer"};
        QTest::newRow("chip ignores case") << "" << "Waiter" << QStringList{"Ravi Kumar"};
        // The chip is compared with the whole role, so "Chef" does not match "Head Chef". The
        // search does match parts of a role, which is why "chef" finds the same member two rows
        // up.
        QTest::newRow("role without a chip shows under All only") << "" << "Chef" << QStringList{};
        QTest::newRow("search and chip together") << "asha" << "Admin" << QStringList{"Asha Rao"};
    }
    void searchAndRoleChipNarrowTheList()
    {
        QFETCH(QString, search);
        QFETCH(QString, role);
        QFETCH(QStringList, expected);
        // The list is filled before the model exists, so the model has to read what is already
        // there. rowsFollowTheControllersList() covers the opposite order.
        f->c().people().staffMembers().replace(team());
        RestaurantStaffDirectoryModel vm(f->c());
        vm.setSearchText(search);
        vm.setSelectedRole(role);
        QCOMPARE(names(*vm.rows()), expected);
        QCOMPARE(vm.showingText(), StaffRules::showingText(expected.size()));
        // The total counts the whole team whatever the filter, while the showing text counts only
        // the rows that are left.
        QCOMPARE(vm.totalText(), QStringLiteral("Total: 4 Members"));
        QCOMPARE(vm.membersText(), QStringLiteral("4 Members"));
    }

    void rowsFollowTheControllersList()
    {
        RestaurantStaffDirectoryModel vm(f->c());
        QCOMPARE(vm.rows()->count(), 0);
        QVERIFY(vm.isEmpty());
        // Loading alone takes over the view only while there are no rows. The flag is never reset
        // in this test, so the later check proves that rows already present stay visible during a
        // reload.
        f->c().people().setIsStaffLoading(true);
        QVERIFY(vm.showsLoadingOnly());
        f->c().people().staffMembers().replace(team());
        QVERIFY(!vm.showsLoadingOnly());
        QCOMPARE(vm.rows()->count(), 4);
        // Row 2 is Meena: her number replaces the default dial code, and her empty e-mail is shown
        // as a dash.
        const QModelIndex third = vm.rows()->index(2);
        QCOMPARE(vm.rows()->data(third, RestaurantStaffRows::PhoneTextRole).toString(), QStringLiteral("+44 20 7946 0958"));
        QCOMPARE(vm.rows()->data(third, RestaurantStaffRows::EmailTextRole).toString(), QStringLiteral("—"));
        QCOMPARE(vm.rows()->data(third, RestaurantStaffRows::InitialRole).toString(), QStringLiteral("M"));
        // The controller's list is changed directly, with no call on the model, so the rows must
        // follow from the list's own notifications.
        f->c().people().staffMembers().removeAt(0);
        QCOMPARE(names(*vm.rows()), (QStringList{"Ravi Kumar", "Meena Iyer", "Joseph"}));
    }

    // ---- Export ----------------------------------------------------------------------------

    void exportWritesOnePlainLinePerMember()
    {
        // A spreadsheet may run a cell that begins with "=", "+", "-" or "@" as a formula, so such
        // fields get a leading apostrophe. Commas and line breaks become blanks because fields are
        // not quoted: the name turns into '=HYPERLINK("x") Bad, and the phone, joined to its dial
        // code first, into '+91 98765 43210.
        RestaurantStaff tricky = member("9", "=HYPERLINK(\"x\"),Bad", "Waiter", "@evil.com", "98765\n43210");
        // The number already starts with its own code, so the export writes '+44 1234 and does not
        // repeat the code. The comma inside the role becomes a blank, which keeps the line at four
        // columns.
        RestaurantStaff minus = member("10", "-2+3", "Chef,Line", "a@b.in", "+44 1234", "+44");
        QCOMPARE(StaffRules::csv({member("2", "Ravi Kumar", "Waiter", "ravi@spice.in", "9123456789"), tricky, minus}),
                 QStringLiteral("Name,Email,Role,Phone\n"
                                "Ravi Kumar,ravi@spice.in,Waiter,'+91 9123456789\n"
                                "'=HYPERLINK(\"x\") Bad,'@evil.com,Waiter,'+91 98765 43210\n"
                                "'-2+3,a@b.in,Chef Line,'+44 1234\n"));
        QCOMPARE(StaffRules::csv({}), QStringLiteral("Name,Email,Role,Phone\n"));
    }

    void exportCopiesEveryMemberWhateverTheFilter()
    {
        f->c().people().staffMembers().replace(team());
        RestaurantStaffDirectoryModel vm(f->c());
        // The search leaves one row on the screen, so an export that read the filtered rows would
        // copy one member instead of four.
        vm.setSearchText(QStringLiteral("ravi"));
        vm.exportToClipboard();
        const QString copied = RestaurantClipboard::text();
        // One header line and four members, each ended by a line break, make five. This also shows
        // that no field brought in a break of its own.
        QCOMPARE(copied.count(QLatin1Char('\n')), 5);
        QVERIFY(copied.startsWith(QStringLiteral("Name,Email,Role,Phone\nAsha Rao,asha@spice.in,Admin,'+91 9876500001\n")));
        QCOMPARE(f->banners->lines(), QStringList{"success: Staff list exported successfully (4 members)"});
    }

    // ---- Deletion and navigation -------------------------------------------------------------

    void nobodyDeletesTheirOwnRecord()
    {
        f->server->on("DELETE", "/api/v1/staff/2").reply(200, Json{{"status", true}});
        f->c().people().staffMembers().replace(team());
        RestaurantStaffDirectoryModel vm(f->c());
        // Row 0 is the member with isSelf set. The flag only governs what the row offers;
        // deleteMember() is called below all the same, to show that it refuses by itself.
        QCOMPARE(vm.rows()->data(vm.rows()->index(0), RestaurantStaffRows::CanDeleteRole).toBool(), false);
        QCOMPARE(vm.rows()->data(vm.rows()->index(1), RestaurantStaffRows::CanDeleteRole).toBool(), true);
        vm.deleteMember(QStringLiteral("1"));
        // Requests run asynchronously, so the log is read only after any of them would have ended.
        // Checked at once, an empty log would prove little.
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(f->server->requests().isEmpty());
        QCOMPARE(vm.rows()->count(), 4);
    }

    void deletionBannerComesFromTheOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("accepted") << 200 << "success: Ravi Kumar removed from staff"
                                  << QStringList{"Asha Rao", "Meena Iyer", "Joseph"};
        // A refused deletion puts the member back at the end of the list, not in the old place, so
        // Ravi moves from second to last.
        QTest::newRow("refused") << 422 << "error: You cannot delete this account."
                                 << QStringList{"Asha Rao", "Meena Iyer", "Joseph", "Ravi Kumar"};
    }
    void deletionBannerComesFromTheOutcome()
    {
        QFETCH(int, status);
        QFETCH(QString, banner);
        QFETCH(QStringList, after);
        // The reply is held back for 80 ms, which leaves time to look at the list and the banners
        // while the request is still open.
        f->server->on("DELETE", "/api/v1/staff/2")
            .reply(status, status == 200 ? Json{{"status", true}}
                                         : Json{{"status", false}, {"message", "You cannot delete this account."}})
            .delay(80);
        f->c().people().staffMembers().replace(team());
        RestaurantStaffDirectoryModel vm(f->c());
        vm.deleteMember(QStringLiteral("2"));
        // The row leaves at once; nothing is announced before the answer.
        QCOMPARE(vm.rows()->count(), 3);
        QVERIFY(f->banners->lines().isEmpty());
        // Runs the event loop until the banner appears or the wait times out. The rows are
        // compared only afterwards, because a refused member returns with the answer.
        QTRY_COMPARE(f->banners->lines(), QStringList{banner});
        QCOMPARE(names(*vm.rows()), after);
    }

    void rolesAndPermissionsPassTheManageRolesGate()
    {
        RestaurantStaffDirectoryModel vm(f->c());
        // A role chosen beforehand makes both outcomes visible: a refusal must leave "Chef" in
        // place, and opening the matrix from the directory must clear it.
        f->c().admin().setSelectedRoleName(QStringLiteral("Chef"));
        f->signInWith({QStringLiteral("Branch Head")}, {QStringLiteral("Show Staff")});
        vm.openRolesAndPermissions();
        // The refusal names the missing permission, and no sub view is opened.
        QCOMPARE(f->refusals, QStringList{"Manage Roles"});
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>());
        QCOMPARE(f->c().admin().selectedRoleName(), QStringLiteral("Chef"));

        f->server->on("GET", "/api/v1/roles").reply(200, Json{{"status", true}, {"data", Json::array()}});
        // Lower case and a trailing blank still count as "Manage Roles", so permission names are
        // compared trimmed and without regard to case.
        f->signInWith({QStringLiteral("Branch Head")}, {QStringLiteral("manage roles ")});
        vm.openRolesAndPermissions();
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>(34));
        QCOMPARE(f->c().session().selectedTabIndex(), 4);
        QCOMPARE(f->c().admin().selectedRoleName(), QString());
    }

    // ---- Forms -----------------------------------------------------------------------------

    void roleAndDialCodeLists()
    {
        // An empty list from the server falls back to the built-in roles, so the form has
        // something to choose from.
        QCOMPARE(StaffRules::addRoleList({}), StaffRules::roleOptions());
        // A role the server no longer offers is put in front, so that editing does not silently
        // change it. A role already in the list is neither moved nor repeated, as the next check
        // shows.
        QCOMPARE(StaffRules::editRoleList({"Captain", "Waiter"}, "Sommelier"), (QStringList{"Sommelier", "Captain", "Waiter"}));
        QCOMPARE(StaffRules::editRoleList({"Captain", "Waiter"}, "Waiter"), (QStringList{"Captain", "Waiter"}));
        QCOMPARE(StaffRules::editRoleList({}, "Waiter"), StaffRules::roleOptions());
        QCOMPARE(StaffRules::roleOptions().size(), 9);
        QCOMPARE(StaffRules::phoneCodes(), (QStringList{"+91", "+1", "+44", "+971", "+61", "+65", "+81", "+49", "+33"}));
    }

    void editKeepsTheMembersOwnDialCode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("firstOffered");
        QTest::newRow("one of the nine") << "+44" << "+44" << "+91";
        // The add form sends the code without its "+", as "44", so a stored value in that form
        // must get the sign back before it can match an offered code.
        QTest::newRow("stored without its +") << "44" << "+44" << "+91";
        // An unknown code is added in front of the nine, so the picker can show it and saving does
        // not replace it.
        QTest::newRow("not among the nine") << "+880" << "+880" << "+880";
        QTest::newRow("none stored") << "" << "+91" << "+91";
    }
    void editKeepsTheMembersOwnDialCode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, firstOffered);
        QCOMPARE(StaffRules::editDialCode(stored), shown);
        QCOMPARE(StaffRules::editDialCodes(stored).first(), firstOffered);
        // The shown code must be one of those offered, or the picker would have no entry for the
        // current value.
        QVERIFY(StaffRules::editDialCodes(stored).contains(shown));
    }

    void formChecksReportTheFirstMissingField_data()
    {
        QTest::addColumn<QStringList>("fields");  // name, e-mail, phone, password, role
        QTest::addColumn<QString>("addError");
        QTest::addColumn<QString>("editError");
        // Everything is blank here, yet only the name is reported. Each later row fills one more
        // field and so fixes the order of the checks.
        QTest::newRow("blank name") << QStringList{"  ", "", "", "", ""} << "Please enter staff name"
                                    << "Please enter staff name";
        QTest::newRow("blank e-mail") << QStringList{"Asha", " ", "", "", ""} << "Please enter email address"
                                      << "Please enter email address";
        QTest::newRow("blank phone") << QStringList{"Asha", "a@b.in", "", "", ""} << "Please enter phone number"
                                     << "Please enter phone number";
        // The role is filled in, so only the password can be at fault. The edit check has no
        // password or role argument and accepts the same fields.
        QTest::newRow("blank password") << QStringList{"Asha", "a@b.in", "98", "   ", "Waiter"}
                                        << "Please enter login password" << "";
        // The phone "98" passes, so the check asks for text in the field and not for a full
        // number.
        QTest::newRow("no role chosen") << QStringList{"Asha", "a@b.in", "98", "secret12", ""}
                                        << "Please select a staff role" << "";
        QTest::newRow("complete") << QStringList{"Asha", "a@b.in", "98", "secret12", "Waiter"} << "" << "";
    }
    void formChecksReportTheFirstMissingField()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, addError);
        QFETCH(QString, editError);
        QCOMPARE(StaffRules::addFormError(fields[0], fields[1], fields[2], fields[3], fields[4]), addError);
        QCOMPARE(StaffRules::editFormError(fields[0], fields[1], fields[2]), editError);
    }

    void addFormStartsFromTheServersRoles()
    {
        // No role is chosen for the user: the first of the list may be "Admin".
        f->signInWith({QStringLiteral("Admin")}, {});
        RestaurantStaffFormModel form(f->c());
        QCOMPARE(form.role(), QString());
        QCOMPARE(form.roleList(), StaffRules::roleOptions());
        // The server's roles arrive after the form was built, so beginAdd() has to work with the
        // newer list. It also drops the role picked before, so that a choice from an earlier
        // filling is not carried into a new member.
        f->c().people().setStaffRoleOptions({QStringLiteral("Admin"), QStringLiteral("Waiter")});
        form.setRole(QStringLiteral("Waiter"));
        form.beginAdd();
        QCOMPARE(form.role(), QString());
        QCOMPARE(form.roleList(), (QStringList{"Admin", "Waiter"}));
        QCOMPARE(form.dialCode(), QStringLiteral("+91"));
        QCOMPARE(form.title(), QStringLiteral("Add Staff Member"));
        QCOMPARE(form.saveText(), QStringLiteral("Save Staff"));
    }

    void missingFieldSendsNothing()
    {
        RestaurantStaffFormModel form(f->c());
        QSignalSpy saved(&form, &RestaurantStaffFormModel::saved);
        // Two blanks count as no password. The role is missing too, but the password is checked
        // first and is the one reported.
        form.setFields(QStringLiteral("Asha"), QStringLiteral("asha@spice.in"), QStringLiteral("98765"), QStringLiteral("  "));
        // save() gives false both for a failed check and for a refusal by the server; the empty
        // request log below tells the two apart.
        QCOMPARE(await(form.save()), false);
        QCOMPARE(f->banners->lines(), QStringList{"error: Please enter login password"});
        // With every field typed, the role must still be chosen.
        form.setFields(QStringLiteral("Asha"), QStringLiteral("asha@spice.in"), QStringLiteral("98765"),
                       QStringLiteral("secret12"));
        QCOMPARE(await(form.save()), false);
        QCOMPARE(f->banners->lines().last(), QStringLiteral("error: Please select a staff role"));
        QVERIFY(f->server->requests().isEmpty());
        QCOMPARE(saved.count(), 0);
    }

    void acceptedAddLeadsToTheMatrixWithTheNewRole()
    {
        // The delay keeps the first request open while the second tap and the busy state are
        // tested.
        f->server->on("POST", "/api/v1/staff").reply(200, Json{{"status", true}}).delay(60);
        f->server->on("GET", "/api/v1/staff").reply(200, parse("{\"data\": [{\"id\": 5, \"name\": \"Asha\"}]}"));
        f->server->on("GET", "/api/v1/roles").reply(200, Json{{"status", true}, {"data", Json::array()}});
        f->signInWith({QStringLiteral("Admin")}, {});
        RestaurantStaffFormModel form(f->c());
        QSignalSpy saved(&form, &RestaurantStaffFormModel::saved);
        form.setRole(QStringLiteral("Cashier"));
        form.setDialCode(QStringLiteral("+44"));
        form.setFields(QStringLiteral(" Asha "), QStringLiteral(" asha@spice.in "), QStringLiteral(" 98765 43210 "),
                       QStringLiteral(" secret12 "));
        form.submit();
        QVERIFY(form.busy());
        form.submit();  // a second tap while the first runs sends nothing
        // The way to the matrix opens only after the server has accepted the member, so no sub
        // view may be active yet.
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>());
        QTRY_COMPARE(saved.count(), 1);
        // Accepted: a tap while the form closes sends nothing; a new filling may send again.
        QVERIFY(form.busy());
        form.submit();
        QCOMPARE(f->server->count("POST", "/api/v1/staff"), 1);
        const Json body = f->bodiesTo("POST", "/api/v1/staff").first();
        // Outer blanks are cut from each typed field, the password included. "phone" keeps the
        // inner blank, while "phone_number" drops it: "98765 43210" becomes "9876543210". The dial
        // code loses its "+", and the role and the password are each sent under two keys.
        QCOMPARE_JSON(body, parse("{\"name\": \"Asha\", \"role\": \"Cashier\", \"role_name\": \"Cashier\", "
                                  "\"phone\": \"98765 43210\", \"phone_number\": \"9876543210\", "
                                  "\"email\": \"asha@spice.in\", \"phone_code\": \"44\", "
                                  "\"password\": \"secret12\", \"password_confirmation\": \"secret12\"}"));
        // The second banner belongs to the step to the matrix. A user who may not manage roles
        // gets the first one only.
        QCOMPARE(f->banners->lines(), (QStringList{"success: Asha added to staff",
                                                   "success: Asha added as Cashier. Configure permissions below."}));
        QCOMPARE(f->c().admin().selectedRoleName(), QStringLiteral("Cashier"));
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>(34));
    }

    void refusedAddKeepsTheFormOpen()
    {
        // The reply holds a general message and a field error. The banner must show the field
        // error, since "Invalid" would not tell the user what to change.
        f->server->on("POST", "/api/v1/staff")
            .reply(422, parse("{\"status\": false, \"message\": \"Invalid\", "
                              "\"errors\": {\"email\": [\"The email has already been taken.\"]}}"));
        f->signInWith({QStringLiteral("Admin")}, {});
        RestaurantStaffFormModel form(f->c());
        QSignalSpy saved(&form, &RestaurantStaffFormModel::saved);
        form.setRole(QStringLiteral("Waiter"));
        form.setFields(QStringLiteral("Asha"), QStringLiteral("asha@spice.in"), QStringLiteral("98765"),
                       QStringLiteral("secret12"));
        QCOMPARE(await(form.save()), false);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(f->banners->lines(), QStringList{"error: The email has already been taken."});
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>());
        // What was typed survives the refusal, so the user can correct one field and save again.
        QCOMPARE(form.property("email").toString(), QStringLiteral("asha@spice.in"));
    }

    void addWithoutManageRolesStaysOnTheDirectory()
    {
        f->server->on("POST", "/api/v1/staff").reply(200, Json{{"status", true}});
        f->server->on("GET", "/api/v1/staff").reply(200, parse("{\"data\": []}"));
        // This user may create staff but not manage roles. The add must succeed, and the step to
        // the matrix is left out quietly: unlike the button in the directory, it records no
        // refusal.
        f->signInWith({QStringLiteral("Branch Head")}, {QStringLiteral("Create Staff")});
        RestaurantStaffFormModel form(f->c());
        form.setRole(QStringLiteral("Waiter"));
        form.setFields(QStringLiteral("Asha"), QStringLiteral("asha@spice.in"), QStringLiteral("98765"),
                       QStringLiteral("secret12"));
        QCOMPARE(await(form.save()), true);
        QCOMPARE(f->banners->lines(), QStringList{"success: Asha added to staff"});
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>());
        QVERIFY(f->refusals.isEmpty());
    }

    void editOfOnesOwnRecordSendsTheRoleUnchanged()
    {
        f->server->on("PUT", "/api/v1/staff/1").reply(200, Json{{"status", true}});
        f->server->on("GET", "/api/v1/staff").reply(200, parse("{\"data\": []}"));
        f->c().people().staffMembers().replace(team());
        // The server's list lacks the member's own role "Admin", so the form has to add it in
        // front to show the locked value.
        f->c().people().setStaffRoleOptions({QStringLiteral("Captain")});
        f->signInWith({QStringLiteral("Admin")}, {});
        RestaurantStaffFormModel form(f->c());
        QVERIFY(form.beginEdit(QStringLiteral("1")));
        QVERIFY(form.roleLocked());
        QCOMPARE(form.roleList(), (QStringList{"Admin", "Captain"}));
        QCOMPARE(form.title(), QStringLiteral("Edit Staff Member"));
        form.setRole(QStringLiteral("Captain"));  // refused: the role is locked
        // In an edit a blank password means no change, so it raises no error and neither password
        // key appears in the body.
        form.setFields(QStringLiteral("Asha R"), QStringLiteral("asha@spice.in"), QStringLiteral("9876500001"),
                       QStringLiteral("  "));
        QCOMPARE(await(form.save()), true);
        const Json body = f->bodiesTo("PUT", "/api/v1/staff/1").first();
        QCOMPARE(keysOf(body), (QStringList{"name", "role", "role_name", "phone", "phone_number", "email", "phone_code"}));
        // Shows that the attempt to set "Captain" had no effect on what is sent.
        QCOMPARE_JSON(body["role"], Json("Admin"));
        QCOMPARE_JSON(body["name"], Json("Asha R"));
        // With the role unchanged, no separate role request may follow the update.
        QCOMPARE(f->server->count("PUT", "/api/v1/staff/1/role"), 0);
        // An id that is not in the list gives false, so the caller can tell that there is nothing
        // to edit.
        QVERIFY(!form.beginEdit(QStringLiteral("99")));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated .moc file must be included after the
// class definition. Without it the meta-object is missing and the test slots cannot be found.
QUENMORA_GUI_TEST(TestStaffScreen)

#include "tst_staff_screen.moc"
