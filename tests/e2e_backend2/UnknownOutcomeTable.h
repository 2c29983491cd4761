#pragma once
// The table of writes whose answer leaves their outcome unknown, driven through the controller's
// domains as the screens call them, against one stand-in backend started with --test-hooks and
// --record. Each row arms one fault on the write's route, runs the write, and checks what the
// domain reports, how many writes reached the stand-in and how many times it holds the write's
// effect (exactly once or not at all), then what a second attempt sends:
//
//   UnknownOutcomeTable table;                       // in initTestCase (QVERIFY2(table.ready()...))
//   const WriteRow row{.routes = {{"POST", "/api/v1/expenses"}}, .kind = Kind::create,
//                      .subject = QStringLiteral("Expense \"Rent\""),
//                      .run = [&] { return await(addExpense(table.app().money(), ...)); },
//                      .effects = [&] { return table.count("/api/v1/expenses?search=Rent", {"data"}, ...); }};
//   const QString failure = table.play(Fault::lostAfterWrite, row);
//   QVERIFY2(failure.isEmpty(), qPrintable(failure));
//
// A fault is one of five: the request lost before the server read it, or carried out and then
// its answer cut, replaced by an HTML 200 page, by a gateway's 504 page or by a JSON 500.
// play() can also lose the read-back that follows (readBackLost): the domain cannot tell, says
// so, and its next attempt reads back before it sends.
#include "AwaitTask.h"
#include "BackendHttp.h"
#include "DemoSignIn.h"
#include "PlatformDoubles.h"
#include "RequestsEnded.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quenmora::test::unknown {

// What spoils a write's answer.
enum class Fault {
    lostUnread,      // the connection drops before the server read the request: nothing done
    lostAfterWrite,  // the server carried it out; the connection drops before its answer
    htmlPage,        // carried out, answered by an HTML 200 page (a Wi-Fi login in front)
    gatewayPage,     // carried out, answered by a gateway's 504 page
    jsonError,       // carried out, answered by a JSON 500 {"status":false}
};
inline constexpr Fault kFaults[] = {Fault::lostUnread, Fault::lostAfterWrite, Fault::htmlPage, Fault::gatewayPage,
                                    Fault::jsonError};

inline const char *faultName(Fault f)
{
    switch (f) {
    case Fault::lostUnread: return "lost unread";
    case Fault::lostAfterWrite: return "lost after write";
    case Fault::htmlPage: return "HTML 200 after write";
    case Fault::gatewayPage: return "504 page after write";
    case Fault::jsonError: return "JSON 500 after write";
    }
    return "?";
}

// Whether the server carried the write out before its answer was spoilt.
inline bool carriedOut(Fault f) { return f != Fault::lostUnread; }

// The body of the stand-in's next-answer hook that arms the fault for method and path. skip:
// requests of that method and path served as usual first.
inline Json hookBody(Fault f, const std::string &method, const std::string &path, int skip = 0)
{
    Json body{{"method", method}, {"path", path}};
    if (skip > 0)
        body["skip"] = skip;
    switch (f) {
    case Fault::lostUnread:
        body["cut"] = true;
        body["carry_out"] = false;
        break;
    case Fault::lostAfterWrite:
        body["cut"] = true;
        break;
    case Fault::htmlPage:
        body["answer_status"] = 200;
        body["answer_type"] = "text/html";
        body["answer_body"] = "<html><body><h1>Sign in to the Wi-Fi</h1></body></html>";
        break;
    case Fault::gatewayPage:
        body["answer_status"] = 504;
        body["answer_type"] = "text/html";
        body["answer_body"] = "<html><body><h1>504 Gateway Time-out</h1></body></html>";
        break;
    case Fault::jsonError:
        body["answer_status"] = 500;
        body["answer_type"] = "application/json";
        body["answer_body"] = R"({"status":false,"message":"Server Error"})";
        break;
    }
    return body;
}

// What the write is, for the words its banner must say.
enum class Kind { create, update, remove, action };

// A method and a path at the stand-in (a trailing "*" takes every path it starts).
struct Route {
    std::string method;
    std::string path;
};

// One write as a screen makes it.
struct WriteRow {
    // The routes the write may go to; the fault is armed on the first. Every request to any of
    // them counts as a write sent.
    std::vector<Route> routes;
    Kind kind = Kind::create;
    // The record in the banner's words, as the domain names it ("Expense \"Rent\"").
    QString subject;
    // Runs the write through the domain, awaited; its result.
    std::function<bool()> run;
    // How many times the stand-in holds the write's effect: a create, the records that carry
    // what it sent; an update or action, 1 when the record carries it; a delete, 1 when the
    // record is gone. Read at the stand-in, not through the client.
    std::function<int()> effects;
    // The read that settles an unknown outcome (for the rows that lose it too), and how many
    // such reads the write makes before it sends (a note read first).
    Route readBack{};
    int readsBeforeSend = 0;
    // Whether the write says how it ended in a banner (an import says it in its rows instead).
    bool banners = true;
};

// The opening of the banner the domain must show after the read-back, by kind.
inline QString settledBanner(Kind kind, bool done, const QString &subject)
{
    if (done) {
        switch (kind) {
        case Kind::create: return QStringLiteral("success: ") + subject + QStringLiteral(" was saved before its answer was lost: it was not sent again.");
        case Kind::update: return QStringLiteral("success: ") + subject + QStringLiteral(" was saved before its answer was lost.");
        case Kind::remove: return QStringLiteral("success: ") + subject + QStringLiteral(" was deleted before its answer was lost.");
        case Kind::action: return QStringLiteral("success: ") + subject + QStringLiteral(" was updated before its answer was lost.");
        }
    }
    switch (kind) {
    case Kind::create: return QStringLiteral("error: ") + subject + QStringLiteral(" was not saved: the server does not have it (");
    case Kind::update: return QStringLiteral("error: ") + subject + QStringLiteral(" was not saved: the server holds it as before (");
    case Kind::remove: return QStringLiteral("error: ") + subject + QStringLiteral(" was not deleted: the server still has it (");
    case Kind::action: return QStringLiteral("error: ") + subject + QStringLiteral(" was not changed: the server holds it as before (");
    }
    return {};
}

inline QString unreadableBanner(Kind kind, const QString &subject)
{
    const QString verb = kind == Kind::remove ? QStringLiteral("deleted")
                         : kind == Kind::action ? QStringLiteral("changed")
                                                : QStringLiteral("saved");
    return QStringLiteral(", and what it holds could not be read: ") + subject + QStringLiteral(" may have been ") + verb
           + QStringLiteral(". Nothing is sent again until it is read back.");
}

// The figures of a table's run, for the report.
// The rows of a table of writes × faults (columns "write", "fault", "readBackLost"): each write
// with every fault, and lost after the write with its read-back lost too where lostReadBack(write).
inline void addFaultRows(int writes, const std::function<const char *(int)> &nameOf,
                         const std::function<bool(int)> &lostReadBack)
{
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("readBackLost");
    for (int w = 0; w < writes; ++w) {
        for (Fault f : kFaults)
            QTest::addRow("%s, %s", nameOf(w), faultName(f)) << w << int(f) << false;
        if (lostReadBack(w))
            QTest::addRow("%s, lost after write and its read-back lost", nameOf(w)) << w << int(Fault::lostAfterWrite) << true;
    }
}

struct Figures {
    int rows = 0;
    int writesSent = 0;  // writes that reached the stand-in on the rows' routes
    int effectsHeld = 0; // the rows' effects the stand-in holds at their end
};

class UnknownOutcomeTable {
public:
    UnknownOutcomeTable()
    {
        if (!files_.isValid()) {
            problem_ = QStringLiteral("no temporary folder");
            return;
        }
        recordFile_ = files_.filePath(QStringLiteral("requests.jsonl"));
        backend_ = std::make_unique<backendtest::Backend>(
            QStringList{QStringLiteral("--test-hooks"), QStringLiteral("--record"), recordFile_});
        if (!backend_->running()) {
            problem_ = QStringLiteral("the stand-in did not start: ") + QString::fromUtf8(backend_->output());
            return;
        }
        doubles_ = std::make_unique<PlatformDoubles>();
        token_ = backend_->adminToken();
        app_ = startAppAsDemoAdmin(backend_->origin());
        requestsEnded();
        banners_ = std::make_unique<SnackbarRecorder>();
    }
    ~UnknownOutcomeTable() { finish(); }
    UnknownOutcomeTable(const UnknownOutcomeTable &) = delete;
    UnknownOutcomeTable &operator=(const UnknownOutcomeTable &) = delete;

    // Empty when the stand-in came up and the app signed in.
    QString problem() const { return problem_; }
    bool ready() const { return problem_.isEmpty() && app_; }

    // The app's controller, signed in as the demo admin; its domains are what screens call.
    RestaurantController &app() { return *app_; }
    backendtest::Backend &backend() { return *backend_; }
    // The demo admin's own token, for arming faults and reading what the stand-in holds.
    const std::string &token() const { return token_; }
    SnackbarRecorder &banners() { return *banners_; }
    const Figures &figures() const { return figures_; }

    // Arms the fault on the next request of method and path, after skip served as usual.
    bool arm(Fault f, const Route &route, int skip = 0)
    {
        return backend_->call("POST", "/api/v1/test/next-answer", hookBody(f, route.method, route.path, skip), token_)
            .success();
    }

    // Requests of method and path (a trailing "*": every path it starts) the stand-in answered
    // since it started.
    int sent(const Route &route) { return int(bodies(route).size()); }
    int sent(const std::vector<Route> &routes)
    {
        int n = 0;
        for (const Route &r : routes)
            n += sent(r);
        return n;
    }
    // The bodies of those requests, in the order they were answered (null for a body that was
    // not JSON or none): what a write sent, e.g. whether a POST placed an order or added to one.
    std::vector<Json> bodies(const Route &route)
    {
        readRecord();
        const bool prefix = !route.path.empty() && route.path.back() == '*';
        const std::string stem = prefix ? route.path.substr(0, route.path.size() - 1) : route.path;
        std::vector<Json> out;
        for (const Recorded &r : requests_)
            if (r.method == route.method && (prefix ? r.path.compare(0, stem.size(), stem) == 0 : r.path == stem))
                out.push_back(r.body);
        return out;
    }

    // GET target (path and query) as the admin: the list under the first key that holds one,
    // or the answer when it is a list (a "data" map's lists are looked into too). Null when
    // the read failed.
    Json list(const std::string &target, std::initializer_list<const char *> keys)
    {
        const backendtest::Answer a = backend_->call("GET", target, nullptr, token_);
        if (a.status != 200)
            return nullptr;
        if (a.body.is_array())
            return a.body;
        for (const Json *scope : {&a.body, a.body.contains("data") ? &a.body["data"] : nullptr}) {
            if (!scope || !scope->is_object())
                continue;
            for (const char *key : keys)
                if (scope->contains(key) && (*scope)[key].is_array())
                    return (*scope)[key];
        }
        return nullptr;
    }
    // The entries of a list that hold every member of want (numbers as numbers, texts as
    // sent); -1 when the list could not be read.
    int count(const std::string &target, std::initializer_list<const char *> keys, const Json &want)
    {
        const Json l = list(target, keys);
        if (!l.is_array())
            return -1;
        int n = 0;
        for (const Json &e : l)
            if (holds(e, want))
                ++n;
        return n;
    }
    // The entry whose "id" is id (as text); null when none (or the list was unreadable).
    Json entry(const std::string &target, std::initializer_list<const char *> keys, const std::string &id)
    {
        const Json l = list(target, keys);
        if (l.is_array())
            for (const Json &e : l)
                if (e.is_object() && e.contains("id") && idText(e["id"]) == id)
                    return e;
        return nullptr;
    }
    static std::string idText(const Json &v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
    static bool holds(const Json &record, const Json &want)
    {
        if (!record.is_object())
            return false;
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (!record.contains(it.key()))
                return false;
            const Json &v = record[it.key()];
            if (it->is_number() && v.is_number()) {
                if (std::abs(v.get<double>() - it->get<double>()) > 0.005)
                    return false;
            } else if (v != *it) {
                return false;
            }
        }
        return true;
    }

    // Lets every request the app started end, and clears the banners: the start of a row.
    void settle()
    {
        requestsEnded();
        banners_->clear();
    }

    // One row: the fault armed on the write's first route, the write run; then its second
    // attempt when the first was not done (or could not be told). Empty when every check held;
    // else what differed. readBackLost: the read-back after the write is lost too (a gateway page).
    QString play(Fault f, const WriteRow &row, bool readBackLost = false)
    {
        QStringList failures;
        const auto expect = [&](bool ok, const QString &what) {
            if (!ok)
                failures.append(what);
        };
        settle();
        const int effectsBefore = row.effects();
        expect(effectsBefore == 0, QStringLiteral("the stand-in holds the effect before the write: %1").arg(effectsBefore));
        const int sentBefore = sent(row.routes);
        if (!arm(f, row.routes.front()))
            return QStringLiteral("the fault could not be armed");
        if (readBackLost && !arm(Fault::gatewayPage, row.readBack, row.readsBeforeSend))
            return QStringLiteral("the read-back's fault could not be armed");

        const bool first = row.run();
        requestsEnded();
        const QStringList firstBanners = banners_->lines();
        const int sentFirst = sent(row.routes) - sentBefore;
        const int heldFirst = row.effects();
        const bool done = carriedOut(f);
        expect(sentFirst == 1, QStringLiteral("writes sent by the first attempt: %1, not 1").arg(sentFirst));
        expect(heldFirst == (done ? 1 : 0),
               QStringLiteral("effects held after the first attempt: %1, not %2").arg(heldFirst).arg(done ? 1 : 0));
        QString wantBanner;
        if (readBackLost)
            wantBanner = unreadableBanner(row.kind, row.subject);
        else
            wantBanner = settledBanner(row.kind, done, row.subject);
        const bool bannerOk = firstBanners.size() == 1
                              && (readBackLost ? firstBanners.front().startsWith(QStringLiteral("warning: No confirmation from the server"))
                                                     && firstBanners.front().endsWith(wantBanner)
                                               : firstBanners.front().startsWith(wantBanner));
        expect(bannerOk || !row.banners, QStringLiteral("banners after the first attempt: [%1], wanted one like \"%2\"")
                                             .arg(firstBanners.join(QStringLiteral(" | ")), wantBanner));
        expect(first == (done && !readBackLost),
               QStringLiteral("the first attempt gave %1").arg(first ? QStringLiteral("true") : QStringLiteral("false")));

        // A second attempt: the user's "Save again" (nothing done), or the next start of the
        // same write (done, but the read-back was lost): it reads back first and sends nothing.
        if (!done || readBackLost) {
            banners_->clear();
            const bool second = row.run();
            requestsEnded();
            const int sentSecond = sent(row.routes) - sentBefore;
            const int heldSecond = row.effects();
            const int wantSent = done ? 1 : 2;
            expect(second, QStringLiteral("the second attempt failed: [%1]").arg(banners_->lines().join(QStringLiteral(" | "))));
            expect(sentSecond == wantSent,
                   QStringLiteral("writes sent after the second attempt: %1, not %2").arg(sentSecond).arg(wantSent));
            expect(heldSecond == 1, QStringLiteral("effects held after the second attempt: %1, not 1").arg(heldSecond));
            if (done && row.banners)
                expect(banners_->lines() == QStringList{settledBanner(row.kind, true, row.subject)},
                       QStringLiteral("banners after the second attempt: [%1]").arg(banners_->lines().join(QStringLiteral(" | "))));
        }
        figures_.rows += 1;
        figures_.writesSent += sent(row.routes) - sentBefore;
        figures_.effectsHeld += row.effects();
        return failures.join(QStringLiteral("; "));
    }

    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        banners_.reset();
        if (app_)
            requestsEnded();
        DependencyContainer::reset();
        app_ = nullptr;
        if (backend_ && backend_->running())
            backend_->stop();
        doubles_.reset();
    }

private:
    // The requests recorded since the last read, appended to requests_.
    void readRecord()
    {
        QFile f(recordFile_);
        if (!f.open(QIODevice::ReadOnly))
            return;
        f.seek(recordRead_);
        const QByteArray tail = f.readAll();
        const qsizetype end = tail.lastIndexOf('\n');
        if (end < 0)
            return;
        recordRead_ += end + 1;
        for (const QByteArray &line : tail.left(end).split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            const Json r = Json::parse(line.toStdString(), nullptr, false);
            if (r.is_object())
                requests_.push_back(Recorded{r.value("method", std::string()), r.value("path", std::string()),
                                             r.value("body", Json())});
        }
    }

    QTemporaryDir files_;
    QString recordFile_;
    qint64 recordRead_ = 0;
    struct Recorded {
        std::string method;
        std::string path;
        Json body;
    };
    std::vector<Recorded> requests_;
    std::unique_ptr<backendtest::Backend> backend_;
    std::unique_ptr<PlatformDoubles> doubles_;
    std::unique_ptr<SnackbarRecorder> banners_;
    RestaurantController *app_ = nullptr;
    std::string token_;
    QString problem_;
    Figures figures_;
    bool finished_ = false;
};

}  // namespace quenmora::test::unknown
