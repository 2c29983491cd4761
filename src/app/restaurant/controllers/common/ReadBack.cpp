/*
 * Builds the closures that settle a write of unknown outcome. Requests become list or record
 * reads, and created(), changed() and removed() wrap such a read into a note, to be run before the
 * send, and a check, to be run after it. A read that throws or brings an unusable answer gives
 * nullopt or an unread state, which the checks report as cannotTell, so a failed read is not taken
 * as evidence about the write.
 */
#include "restaurant/controllers/common/ReadBack.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/RestaurantApiService.h"

#include <cmath>
#include <limits>
#include <memory>

namespace quenmora::controller {

namespace {

// An unknown HTTP status is not held against the reply; the body then decides. A boolean status of
// false rejects it, while a missing or non-boolean status lets it pass.
bool answered(const quenmora::api::Reply &reply)
{
    const int http = reply.httpStatus();
    if (http != quenmora::api::Reply::unknownStatus && (http < 200 || http > 299))
        return false;
    if (reply.form() != quenmora::api::Reply::Form::apiObject || !reply.is_object())
        return false;
    const Json *status = wire::present(reply, "status");
    return !(status && status->is_boolean() && !status->get<bool>());
}

const Json *listUnder(const Json &map, const std::vector<std::string> &keys)
{
    // The order of keys matters: the first one that holds a list wins, and a key holding something
    // else is skipped.
    for (const std::string &key : keys) {
        const Json *v = wire::present(map, key);
        if (v && v->is_array())
            return v;
    }
    return nullptr;
}

// The list of an answer: under a key, under "data" (a list, or a map with the key), or under
// a page's "data".
const Json *listIn(const Json &reply, const std::vector<std::string> &keys)
{
    if (const Json *list = listUnder(reply, keys))
        return list;
    const Json *data = wire::present(reply, "data");
    if (!data)
        return nullptr;
    if (data->is_array())
        return data;
    if (!data->is_object())
        return nullptr;
    if (const Json *list = listUnder(*data, keys))
        return list;
    const Json *page = wire::present(*data, "data");
    return page && page->is_array() ? page : nullptr;
}

// Gives nullopt for null, lists, maps and text that does not parse as a number, so none of these
// can equal a number that was sent.
std::optional<double> numberOf(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_boolean())
        return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(v.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

bool emptyValue(const Json *v)
{
    return !v || v->is_null() || (v->is_string() && QString::fromStdString(v->get<std::string>()).trimmed().isEmpty());
}

}  // namespace

QString recordId(const Json &record)
{
    const Json *id = wire::present(record, "id");
    if (!id || id->is_null())
        return QString();
    return wire::textForm(*id).trimmed();
}

bool holdsValue(const Json &record, std::string_view key, const Json &sent)
{
    const Json *held = wire::present(record, key);
    // An empty value sent is settled here: it is matched by an absent, null or blank one, so a
    // cleared field counts as written only once the record shows it empty.
    if (emptyValue(&sent))
        return emptyValue(held);
    if (!held || held->is_null())
        return false;
    if (sent.is_number() || sent.is_boolean()) {
        const std::optional<double> a = numberOf(sent);
        const std::optional<double> b = numberOf(*held);
        // The tolerance absorbs rounding: 250.5 sent matches 250.504 held, but not 250.51.
        return a && b && std::abs(*a - *b) < 0.005;
    }
    if (sent.is_string()) {
        const QString text = QString::fromStdString(sent.get<std::string>()).trimmed();
        if (held->is_string() && QString::fromStdString(held->get<std::string>()).trimmed() == text)
            return true;
        // A number sent as text ("250.50") held as a number, or written apart ("250.5").
        bool ok = false;
        const double d = text.toDouble(&ok);
        const std::optional<double> b = numberOf(*held);
        return ok && b && std::abs(d - *b) < 0.005;
    }
    // Only lists and maps get this far; they must be equal as a whole, with no tolerance for the
    // numbers inside.
    return *held == sent;
}

Match carriesAll(Json sent, std::vector<std::string> keys, std::vector<std::pair<std::string, std::string>> recordKeys)
{
    return [sent = std::move(sent), keys = std::move(keys), recordKeys = std::move(recordKeys)](const Json &record) {
        for (const std::string &key : keys) {
            const Json *value = wire::present(sent, key);
            // A key that was not sent sets no condition, so a record is judged only by what the
            // body carried. If none of the keys was sent, every record matches.
            if (!value)
                continue;
            std::string_view held = key;
            // The loop runs to the end, so the last alias given for a key is the one used.
            for (const auto &alias : recordKeys)
                if (alias.first == key)
                    held = alias.second;
            if (!holdsValue(record, held, *value))
                return false;
        }
        return true;
    };
}

ListRead listOf(ApiRequest request, std::vector<std::string> keys)
{
    // The captures live in the closure and not in the coroutine's frame, so the ListRead must stay
    // alive until the task it started has finished.
    return [request = std::move(request), keys = std::move(keys)]() -> QCoro::Task<std::optional<QList<Json>>> {
        quenmora::api::Reply reply;
        try {
            reply = co_await request(RestaurantApiService::to());
        } catch (...) {
            co_return std::nullopt;
        }
        if (!answered(reply))
            co_return std::nullopt;
        const Json *list = listIn(reply, keys);
        if (!list)
            co_return std::nullopt;
        QList<Json> out;
        // Entries that are not objects are dropped. An empty list is still a successful read and
        // can show that a record is absent, which nullopt cannot.
        for (const Json &entry : *list)
            if (entry.is_object())
                out.append(entry);
        co_return out;
    };
}

RecordRead recordIn(ListRead list, QString id)
{
    // With the largest int as page size no real list counts as full, so a record that is not found
    // is reported absent.
    return recordInPage(std::move(list), std::move(id), std::numeric_limits<int>::max());
}

RecordRead recordOf(ApiRequest request, std::vector<std::string> keys)
{
    return [request = std::move(request), keys = std::move(keys)]() -> QCoro::Task<RecordState> {
        quenmora::api::Reply reply;
        try {
            reply = co_await request(RestaurantApiService::to());
        } catch (...) {
            co_return RecordState{};
        }
        // This must come before answered(), which rejects statuses outside 200 to 299 and would
        // turn a missing record into an unread one.
        if (reply.httpStatus() == 404)
            co_return RecordState{RecordState::Found::absent, Json()};
        if (!answered(reply))
            co_return RecordState{};
        for (const std::string &key : keys) {
            const Json *v = wire::present(reply, key);
            if (v && v->is_object())
                co_return RecordState{RecordState::Found::present, *v};
        }
        // The data map is taken whole as the record; the keys are not looked up inside it.
        if (const Json *data = wire::present(reply, "data"); data && data->is_object())
            co_return RecordState{RecordState::Found::present, *data};
        // An answer without a recognisable record stays unread and not absent, since removed()
        // would take absent as a finished delete.
        co_return RecordState{};
    };
}

RecordRead recordInPage(ListRead list, QString id, int pageSize)
{
    return [list = std::move(list), id = std::move(id), pageSize]() -> QCoro::Task<RecordState> {
        const std::optional<QList<Json>> records = co_await list();
        if (!records)
            co_return RecordState{};
        for (const Json &record : *records)
            if (recordId(record) == id)
                co_return RecordState{RecordState::Found::present, record};
        // With a page size of 50, a miss among 50 records stays unread, while a miss among 49 is
        // absent.
        if (records->size() >= pageSize)
            co_return RecordState{};
        co_return RecordState{RecordState::Found::absent, Json()};
    };
}

namespace {
// Takes both reads by value so that they live in the coroutine's frame while it is suspended. The
// second read starts only after the first has succeeded.
QCoro::Task<std::optional<QList<Json>>> readBoth(ListRead first, ListRead second)
{
    std::optional<QList<Json>> records = co_await first();
    if (!records)
        co_return std::nullopt;
    const std::optional<QList<Json>> more = co_await second();
    if (!more)
        co_return std::nullopt;
    for (const Json &record : *more) {
        const QString id = recordId(record);
        bool listed = false;
        // Ids 1, 2 followed by 2, 3 give 1, 2, 3, with record 2 kept as the first read had it. A
        // record without an id cannot be recognised as a repeat, so it is added regardless.
        for (const Json &held : *records)
            listed = listed || (!id.isEmpty() && recordId(held) == id);
        if (!listed)
            records->append(record);
    }
    co_return records;
}
}  // namespace

ListRead bothOf(ListRead first, ListRead second)
{
    return [first = std::move(first), second = std::move(second)]() { return readBoth(first, second); };
}

RecordRead allOf(ListRead list)
{
    return [list = std::move(list)]() -> QCoro::Task<RecordState> {
        const std::optional<QList<Json>> listed = co_await list();
        if (!listed)
            co_return RecordState{};
        // Starting from an array keeps an empty list as an empty array instead of null. The state
        // is then present even with no entries, so a match can judge that too.
        Json all = Json::array();
        for (const Json &record : *listed)
            all.push_back(record);
        co_return RecordState{RecordState::Found::present, Json{{"records", std::move(all)}}};
    };
}

ReadBack created(ListRead list, std::function<std::optional<QSet<QString>>()> knownIds, Match matches)
{
    struct Note {
        std::optional<QSet<QString>> ids;
    };
    // The note and the check are separate closures, so they share the ids through this pointer,
    // and copies of the ReadBack share it as well.
    auto note = std::make_shared<Note>();
    ReadBack readBack;
    readBack.kind = ReadBack::Kind::create;
    readBack.note = [note, list, knownIds = std::move(knownIds)]() -> QCoro::Task<> {
        // knownIds is called when the note runs, not when the read-back is built, so it sees the
        // list as it stands just before the send.
        note->ids = knownIds ? knownIds() : std::nullopt;
        if (note->ids)
            co_return;
        // The list was never loaded here: what it holds before the send is read now.
        const std::optional<QList<Json>> before = co_await list();
        // A failed read leaves ids unset, and the check then tests every listed record instead of
        // only the new ones.
        if (!before)
            co_return;
        QSet<QString> ids;
        for (const Json &record : *before)
            ids.insert(recordId(record));
        note->ids = std::move(ids);
    };
    readBack.check = [note, list, matches = std::move(matches)]() -> QCoro::Task<ReadBackResult> {
        const std::optional<QList<Json>> now = co_await list();
        if (!now)
            co_return ReadBackResult{};
        QList<Json> found;
        // With 7 and 8 noted and 7, 8, 9 listed now, only 9 is compared with what was sent. If it
        // matches, the write is done; if a matching 10 is there too, the result is cannotTell.
        for (const Json &record : *now) {
            const QString id = recordId(record);
            if (note->ids && note->ids->contains(id))
                continue;
            if (matches(record))
                found.append(record);
        }
        if (found.isEmpty())
            co_return ReadBackResult{Held::notDone, std::nullopt};
        // Two new records carry it: which one is the write's cannot be told. (Without a note, the
        // one record that carries it is taken as the write's: a second send would only double it.)
        if (found.size() > 1)
            co_return ReadBackResult{Held::cannotTell, std::nullopt};
        co_return ReadBackResult{Held::done, found.front()};
    };
    return readBack;
}

ReadBack changed(RecordRead read, Match matches, ReadBack::Kind kind)
{
    ReadBack readBack;
    readBack.kind = kind;
    // Nothing needs noting, because the check compares the record with what was sent and not with
    // its earlier state.
    readBack.note = []() -> QCoro::Task<> { co_return; };
    readBack.check = [read = std::move(read), matches = std::move(matches)]() -> QCoro::Task<ReadBackResult> {
        const RecordState state = co_await read();
        // An absent record gives cannotTell as well as an unread one: there is nothing left to
        // show whether the change was made.
        if (state.found != RecordState::Found::present)
            co_return ReadBackResult{};
        co_return ReadBackResult{matches(state.record) ? Held::done : Held::notDone, state.record};
    };
    return readBack;
}

ReadBack removed(RecordRead read)
{
    ReadBack readBack;
    readBack.kind = ReadBack::Kind::remove;
    readBack.note = []() -> QCoro::Task<> { co_return; };
    readBack.check = [read = std::move(read)]() -> QCoro::Task<ReadBackResult> {
        const RecordState state = co_await read();
        switch (state.found) {
        case RecordState::Found::absent:
            co_return ReadBackResult{Held::done, std::nullopt};
        case RecordState::Found::present:
            co_return ReadBackResult{Held::notDone, state.record};
        // Leaves the switch for the default result, cannotTell, so that a failed read does not
        // pass for a delete.
        case RecordState::Found::unread:
            break;
        }
        co_return ReadBackResult{};
    };
    return readBack;
}

}  // namespace quenmora::controller
