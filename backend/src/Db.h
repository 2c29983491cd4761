#pragma once
// A thin SQLite wrapper. Every value reaches SQL as a bound parameter; rows come back as JSON
// objects keyed by column name, ready to be shaped into answers.
//
// Concurrency: each thread speaks through a connection of its own (opened on first use, with its
// prepared statements kept), over a database in WAL mode, so readers never wait for each other
// or for a writer. Writers are serialised by one lock, which every Transaction holds.
#include "Json.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qb {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bound value: null, integer, real or text.
class DbValue {
public:
    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(int v) : kind_(Int), i_(v) {}
    DbValue(long v) : kind_(Int), i_(v) {}
    DbValue(long long v) : kind_(Int), i_(v) {}
    DbValue(bool v) : kind_(Int), i_(v ? 1 : 0) {}
    DbValue(double v) : kind_(Real), d_(v) {}
    DbValue(const char* v) : kind_(v ? Text : Null), s_(v ? v : "") {}
    DbValue(std::string v) : kind_(Text), s_(std::move(v)) {}
    // A JSON scalar (null, flag, number, text); objects and lists are bound as their JSON text.
    DbValue(const Json& v);
    template <typename T>
    DbValue(const std::optional<T>& v)
    {
        if (v)
            *this = DbValue(*v);
    }

    enum Kind { Null, Int, Real, Text };
    Kind kind() const { return kind_; }
    std::int64_t i() const { return i_; }
    double d() const { return d_; }
    const std::string& s() const { return s_; }

private:
    Kind kind_ = Null;
    std::int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
};

// One result row of Db::each(), read in place (valid only inside the callback).
class DbRow {
public:
    explicit DbRow(sqlite3_stmt* stmt) : stmt_(stmt) {}
    bool isNull(int col) const;
    std::int64_t i(int col) const;
    double d(int col) const;
    // Text of the column (empty for null), ill-formed UTF-8 repaired.
    std::string s(int col) const;
    // The column as a JSON value (null, integer, real or text).
    Json json(int col) const;
    // The column as a value (null, integer, real or text; texts repaired as by s()).
    DbValue value(int col) const;
    // The kind of the column's value (stored bytes count as text).
    DbValue::Kind kind(int col) const;
    // The column written as a JSON value, as json() would give it, without a copy of a text.
    void write(JsonWriter& w, int col) const;

private:
    sqlite3_stmt* stmt_;
};

class Db {
public:
    // ":memory:" keeps the data in a private temporary file that is removed again with the Db.
    explicit Db(const std::string& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs statements without parameters (schema).
    void execScript(const std::string& sql);

    // Runs one statement; returns the number of changed rows.
    int run(const std::string& sql, const std::vector<DbValue>& args = {});
    // Runs an INSERT; returns the new row id.
    std::int64_t insert(const std::string& sql, const std::vector<DbValue>& args = {});
    std::vector<Json> rows(const std::string& sql, const std::vector<DbValue>& args = {});
    std::optional<Json> row(const std::string& sql, const std::vector<DbValue>& args = {});
    // Calls `visit` for each row, in place (no copy of the row is made).
    void each(const std::string& sql, const std::vector<DbValue>& args, const std::function<void(const DbRow&)>& visit);
    // First column of the first row, as an integer (0 when there is no row or it is null).
    std::int64_t scalar(const std::string& sql, const std::vector<DbValue>& args = {});
    double scalarReal(const std::string& sql, const std::vector<DbValue>& args = {});

    // A write transaction: takes the writers' lock, then BEGIN IMMEDIATE; one opened inside
    // another (on the same thread) is a savepoint of it. Without commit() it is rolled back.
    class Transaction {
    public:
        explicit Transaction(Db& db);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Db& db_;
        std::unique_lock<std::recursive_mutex> lock_;
        int level_ = 0;
        bool done_ = false;
    };

    // A consistent read-only view for the calling thread: every statement until the end of the
    // snapshot sees the same committed state, and none of them may write.
    class ReadSnapshot {
    public:
        explicit ReadSnapshot(Db& db);
        ~ReadSnapshot();
        ReadSnapshot(const ReadSnapshot&) = delete;
        ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    private:
        Db& db_;
    };

    // Whether the calling thread is inside a transaction: a read snapshot or a write.
    bool inTransaction();
    // Whether the calling thread is inside a write transaction (Transaction).
    bool writing();

    // An object of type T kept with this database, made on first use and destroyed with it:
    // for answers read from this database and kept between requests.
    template <typename T>
    T& attached()
    {
        std::lock_guard lock(attachedMutex_);
        auto& slot = attached_[typeid(T)];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    struct Connection;

private:
    Connection& connection();
    Connection* open();

    std::string path_;
    std::string tempDir_; // set when the database is a private temporary file
    const std::uint64_t serial_;
    std::recursive_mutex writers_;
    std::atomic<int> checkpointDue_{0}; // log size at which the next checkpoint is due (see ~Transaction)
    // The log is copied into the file by a thread of its own, started on the first request.
    void requestCheckpoint();
    void checkpoints();
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;
    std::mutex connectionsMutex_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::mutex attachedMutex_;
    std::map<std::type_index, std::shared_ptr<void>> attached_;
};

// Escapes % and _ (and the escape character) for a LIKE pattern written with ESCAPE '\'.
std::string likePattern(const std::string& search);

// "[1,2,3]": a list of ids bound as one value, read back in SQL as `x` + kInIdList.
std::string idList(const std::vector<std::int64_t>& ids);
inline constexpr const char* kInIdList = " IN (SELECT value FROM json_each(?))";

} // namespace qb
