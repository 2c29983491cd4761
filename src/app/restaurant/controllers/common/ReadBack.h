#pragma once
// A write whose outcome is unknown (quenmora::api::WriteOutcome) is settled by reading back what
// the server holds and comparing it with a note taken before the write was sent: the difference
// is what the write did. The operation runner (ControllerOperation.h) carries it out for every
// write that declares a read-back; the builders below give the usual ones:
//
//   op.readBack = created(listOf(request, {"data", "expenses"}), knownIds, carriesAll(body, keys));
//
// A create's note is the ids of the records listed before the send; its read-back looks for a
// record that was not there and carries what was sent. An update's, an action's and a delete's
// read-back reads the record itself.
#include "restaurant/core/Json.h"
#include "restaurant/services/Reply.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class RestaurantApiService;

namespace quenmora::controller {

using Json = wire::Json;

// What a read-back found of the write.
enum class Held {
    done,        // the server has what was sent: the write took effect
    notDone,     // the server holds what it held before: nothing was done
    cannotTell,  // it could not be read, or more than one record could be the write's
};

struct ReadBackResult {
    Held held = Held::cannotTell;
    // The record as the server holds it now, when one was read.
    std::optional<Json> record;
};

// A record as one read found it.
struct RecordState {
    enum class Found { unread, absent, present };
    Found found = Found::unread;
    Json record;
};

// The server's list of records (each a JSON object); none when it could not be read.
using ListRead = std::function<QCoro::Task<std::optional<QList<Json>>>()>;
using RecordRead = std::function<QCoro::Task<RecordState>()>;
// Whether a record carries what the write sent.
using Match = std::function<bool(const Json &record)>;
using ApiRequest = std::function<QCoro::Task<quenmora::api::Reply>(RestaurantApiService &)>;

struct ReadBack {
    enum class Kind { create, update, remove, action };
    Kind kind = Kind::action;
    // Takes the note just before the send; it may read the server. The write is sent whatever
    // it finds: without a note the read-back can say at most that nothing was done.
    std::function<QCoro::Task<>()> note;
    // After an unknown outcome: what the server holds now, against the note.
    std::function<QCoro::Task<ReadBackResult>()> check;

    explicit operator bool() const { return bool(check); }
};

// The records under the first of keys that holds a list in the answer of request (the answer
// itself when it is a list, or its "data" map's list under one of the keys).
ListRead listOf(ApiRequest request, std::vector<std::string> keys);
// The record with this id in the list (ids compared as text), absent when the list lacks it.
RecordRead recordIn(ListRead list, QString id);
// The record of an answer that holds it under one of keys (or is it); a 404 is absent.
RecordRead recordOf(ApiRequest request, std::vector<std::string> keys);
// The record with this id in one page of a list: absent only when the page is not full (a full
// page may have left it to the next, and then nothing can be told).
RecordRead recordInPage(ListRead list, QString id, int pageSize);
// The records of both reads (a record's old place and its new one); none when either failed.
ListRead bothOf(ListRead first, ListRead second);
// The whole list as one record, its entries under "records": for a write whose effect shows
// across records (a merge of tables, a line on whichever ticket holds it).
RecordRead allOf(ListRead list);

// A create. knownIds: the ids of the records the client holds of the list now; none when the list
// was never loaded, and the note is then read before the send.
ReadBack created(ListRead list, std::function<std::optional<QSet<QString>>()> knownIds, Match matches);
// An update or an action on one record: done when the record read back carries what was sent.
ReadBack changed(RecordRead read, Match matches, ReadBack::Kind kind = ReadBack::Kind::update);
// A delete: done when the record is gone.
ReadBack removed(RecordRead read);

// Whether the record holds the value sent under each key: numbers compared as numbers (within
// half a paisa), texts trimmed, flags as flags (true, 1, "1"), null as absent or empty. A key
// of the record may be named apart: recordKeys maps a sent key to the record's.
bool holdsValue(const Json &record, std::string_view key, const Json &sent);
Match carriesAll(Json sent, std::vector<std::string> keys,
                 std::vector<std::pair<std::string, std::string>> recordKeys = {});
// The id of a record as text ("id", a number or a text); empty when it has none.
QString recordId(const Json &record);

}  // namespace quenmora::controller
