#include "Db.h"

#include "Utf8.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace qb {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

// Statements kept per connection; texts built at run time are finite, but the cache is bounded.
constexpr std::size_t kMaxCachedStatements = 512;

// Pages in the write-ahead log after which they are copied into the database file (what SQLite's
// automatic checkpoint does), by a thread of the Db's own, so that no request waits for it.
constexpr int kCheckpointPages = 1000;

std::string columnText(sqlite3_stmt* stmt, int col)
{
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, col));
    std::string_view view(text ? text : "", size);
    // A stored text that is not UTF-8 (written before input was checked) must not break an answer.
    return utf8::valid(view) ? std::string(view) : utf8::repaired(view);
}

// Stored bytes (pictures) exactly as they were written.
std::string columnBytes(sqlite3_stmt* stmt, int col)
{
    auto bytes = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, col));
    return bytes ? std::string(bytes, size) : std::string();
}

Json columnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, col);
    case SQLITE_TEXT:
        return columnText(stmt, col);
    case SQLITE_BLOB:
        return columnBytes(stmt, col);
    default:
        return nullptr;
    }
}

} // namespace

DbValue::DbValue(const Json& v)
{
    if (v.is_null())
        return;
    if (v.is_boolean()) {
        kind_ = Int;
        i_ = v.get<bool>() ? 1 : 0;
    } else if (v.is_number_integer()) {
        kind_ = Int;
        i_ = v.get<std::int64_t>();
    } else if (v.is_number()) {
        kind_ = Real;
        d_ = v.get<double>();
    } else if (v.is_string()) {
        kind_ = Text;
        s_ = v.get<std::string>();
    } else {
        kind_ = Text;
        s_ = dumpText(v);
    }
}

bool DbRow::isNull(int col) const
{
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

std::int64_t DbRow::i(int col) const
{
    return sqlite3_column_int64(stmt_, col);
}

double DbRow::d(int col) const
{
    return sqlite3_column_double(stmt_, col);
}

std::string DbRow::s(int col) const
{
    return columnText(stmt_, col);
}

Json DbRow::json(int col) const
{
    return columnValue(stmt_, col);
}

DbValue DbRow::value(int col) const
{
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_INTEGER:
        return DbValue(static_cast<long long>(sqlite3_column_int64(stmt_, col)));
    case SQLITE_FLOAT:
        return DbValue(sqlite3_column_double(stmt_, col));
    case SQLITE_TEXT:
        return DbValue(columnText(stmt_, col));
    case SQLITE_BLOB:
        return DbValue(columnBytes(stmt_, col));
    default:
        return DbValue();
    }
}

DbValue::Kind DbRow::kind(int col) const
{
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_INTEGER:
        return DbValue::Int;
    case SQLITE_FLOAT:
        return DbValue::Real;
    case SQLITE_NULL:
        return DbValue::Null;
    default:
        return DbValue::Text;
    }
}

void DbRow::write(JsonWriter& w, int col) const
{
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_INTEGER:
        w.number(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, col)));
        break;
    case SQLITE_FLOAT:
        w.number(sqlite3_column_double(stmt_, col));
        break;
    case SQLITE_NULL:
        w.null();
        break;
    default: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        const std::string_view view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
        if (utf8::valid(view))
            w.string(view);
        else
            w.string(utf8::repaired(view));
    }
    }
}

// One thread's connection with its prepared statements.
struct Db::Connection {
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
        bool uniqueNames = true;
        std::vector<std::string> names;
    };

    sqlite3* handle = nullptr;
    std::unordered_map<std::string, Cached> statements;
    int depth = 0;         // open write transactions (savepoints included)
    int walPages = 0;      // pages in the write-ahead log after this connection's last commit
    bool readOnly = false; // inside a ReadSnapshot: statements that write are refused

    ~Connection()
    {
        for (auto& [sql, cached] : statements)
            sqlite3_finalize(cached.stmt);
        sqlite3_close(handle);
    }

    [[noreturn]] void fail(const std::string& what, const std::string& sql) const
    {
        throw DbError(what + ": " + sqlite3_errmsg(handle) + " in: " + sql);
    }
};

namespace {

// A statement in use: taken from the connection's cache (or prepared for this use only when the
// cached one is busy, as in a nested query of the same text), bound, and reset afterwards.
class Statement {
public:
    Statement(Db::Connection& c, const std::string& sql, const std::vector<DbValue>& args) : c_(c), sql_(sql)
    {
        auto it = c.statements.find(sql);
        if (it != c.statements.end() && !it->second.busy) {
            cached_ = &it->second;
        } else {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(c.handle, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
                c.fail("SQL prepare failed", sql);
            if (it == c.statements.end() && c.statements.size() < kMaxCachedStatements) {
                Db::Connection::Cached entry;
                entry.stmt = stmt;
                const int columns = sqlite3_column_count(stmt);
                std::unordered_set<std::string> seen;
                for (int i = 0; i < columns; ++i) {
                    entry.names.emplace_back(sqlite3_column_name(stmt, i));
                    entry.uniqueNames = entry.uniqueNames && seen.insert(entry.names.back()).second;
                }
                cached_ = &c.statements.emplace(sql, std::move(entry)).first->second;
            } else {
                own_.stmt = stmt;
                const int columns = sqlite3_column_count(stmt);
                std::unordered_set<std::string> seen;
                for (int i = 0; i < columns; ++i) {
                    own_.names.emplace_back(sqlite3_column_name(stmt, i));
                    own_.uniqueNames = own_.uniqueNames && seen.insert(own_.names.back()).second;
                }
                cached_ = &own_;
                temporary_ = true;
            }
        }
        // Checked here rather than with PRAGMA query_only, which would expire every prepared
        // statement of the connection each time it is switched.
        if (c.readOnly && !sqlite3_stmt_readonly(cached_->stmt)) {
            if (temporary_)
                sqlite3_finalize(own_.stmt);
            throw DbError("a read may not change data, in: " + sql);
        }
        cached_->busy = true;
        bind(args);
    }

    ~Statement()
    {
        if (temporary_) {
            sqlite3_finalize(own_.stmt);
            return;
        }
        sqlite3_reset(cached_->stmt);
        sqlite3_clear_bindings(cached_->stmt);
        cached_->busy = false;
    }

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* stmt() const { return cached_->stmt; }
    const std::vector<std::string>& names() const { return cached_->names; }
    bool uniqueNames() const { return cached_->uniqueNames; }

    // True while there is a row; throws on failure.
    bool step()
    {
        const int rc = sqlite3_step(cached_->stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            c_.fail("SQL failed", sql_);
        return false;
    }

private:
    void bind(const std::vector<DbValue>& args)
    {
        sqlite3_stmt* stmt = cached_->stmt;
        if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(args.size()))
            throw DbError("SQL parameter count mismatch in: " + sql_);
        for (std::size_t i = 0; i < args.size(); ++i) {
            const int idx = static_cast<int>(i) + 1;
            const DbValue& v = args[i];
            int rc = SQLITE_OK;
            switch (v.kind()) {
            case DbValue::Null:
                rc = sqlite3_bind_null(stmt, idx);
                break;
            case DbValue::Int:
                rc = sqlite3_bind_int64(stmt, idx, v.i());
                break;
            case DbValue::Real:
                rc = sqlite3_bind_double(stmt, idx, v.d());
                break;
            case DbValue::Text:
                rc = sqlite3_bind_text(stmt, idx, v.s().data(), static_cast<int>(v.s().size()), SQLITE_TRANSIENT);
                break;
            }
            if (rc != SQLITE_OK)
                c_.fail("SQL bind failed", sql_);
        }
    }

    Db::Connection& c_;
    const std::string& sql_;
    Db::Connection::Cached* cached_ = nullptr;
    Db::Connection::Cached own_;
    bool temporary_ = false;
};

void exec(Db::Connection& c, const std::string& sql)
{
    Statement st(c, sql, {});
    while (st.step()) {
    }
}

} // namespace

Db::Db(const std::string& path) : path_(path), serial_(nextSerial++)
{
    // SQLite's memory statistics take one global mutex on every allocation of every connection;
    // nothing here reads them. (Ignored when SQLite is already in use in this process.)
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    if (path == ":memory:") {
        // Several connections need one shared database: a private file that goes away with us.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quenmora-backend-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data()))
            throw DbError("cannot create a temporary directory for the in-memory database");
        tempDir_ = buffer.data();
        path_ = tempDir_ + "/data.sqlite";
    }
    checkpointDue_ = kCheckpointPages;
    Connection& c = connection();
    exec(c, "PRAGMA journal_mode = WAL");
}

Db::~Db()
{
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
        checkpointWake_.notify_one();
    }
    if (checkpointer_.joinable())
        checkpointer_.join();
    {
        std::lock_guard lock(connectionsMutex_);
        connections_.clear();
    }
    if (!tempDir_.empty()) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::remove((path_ + suffix).c_str());
        rmdir(tempDir_.c_str());
    }
}

Db::Connection* Db::open()
{
    auto c = std::make_unique<Connection>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &c->handle, flags, nullptr) != SQLITE_OK) {
        const std::string message = c->handle ? sqlite3_errmsg(c->handle) : "out of memory";
        throw DbError("cannot open database " + path_ + ": " + message);
    }
    sqlite3_busy_timeout(c->handle, 5000);
    char* error = nullptr;
    // No memory map of the file: a connection drops its map whenever another one has written
    // since its last read, and every unmap interrupts all cores running a worker of the
    // process (TLB flush). Pages are read with pread() instead. A connection's page cache may
    // grow to 32 MB (SQLite's default is 2 MB): the catalogue of a large chain is read in a few
    // passes over its dishes, which then each read their pages once. The cache only takes memory
    // for pages read, and gives it back whenever another connection has written.
    const std::string pragmas
        = std::string("PRAGMA foreign_keys = ON; PRAGMA mmap_size = 0; PRAGMA cache_size = -32768; ")
        + (tempDir_.empty() ? "PRAGMA synchronous = NORMAL;" : "PRAGMA synchronous = OFF;");
    if (sqlite3_exec(c->handle, pragmas.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError("cannot set up database " + path_ + ": " + message);
    }
    // SQLite's own checkpoint would run inside the commit, while the writers' lock is held (and
    // with it the fsync() of the log and the file); see ~Transaction().
    sqlite3_wal_hook(
        c->handle,
        [](void* connection, sqlite3*, const char*, int pages) {
            static_cast<Connection*>(connection)->walPages = pages;
            return SQLITE_OK;
        },
        c.get());
    std::lock_guard lock(connectionsMutex_);
    connections_.push_back(std::move(c));
    return connections_.back().get();
}

Db::Connection& Db::connection()
{
    // Connections are found by the Db's serial number, so an entry left by a Db that is gone
    // never matches a new one.
    thread_local std::vector<std::pair<std::uint64_t, Connection*>> mine;
    for (const auto& [serial, c] : mine)
        if (serial == serial_)
            return *c;
    Connection* c = open();
    mine.emplace_back(serial_, c);
    return *c;
}

void Db::execScript(const std::string& sql)
{
    Connection& c = connection();
    char* error = nullptr;
    if (sqlite3_exec(c.handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError("SQL script failed: " + message);
    }
}

int Db::run(const std::string& sql, const std::vector<DbValue>& args)
{
    Connection& c = connection();
    Statement st(c, sql, args);
    while (st.step()) {
    }
    return sqlite3_changes(c.handle);
}

std::int64_t Db::insert(const std::string& sql, const std::vector<DbValue>& args)
{
    Connection& c = connection();
    run(sql, args);
    return sqlite3_last_insert_rowid(c.handle);
}

std::vector<Json> Db::rows(const std::string& sql, const std::vector<DbValue>& args)
{
    using Members = std::vector<std::pair<const std::string, Json>>;
    Statement st(connection(), sql, args);
    const auto& names = st.names();
    const int columns = static_cast<int>(names.size());
    std::vector<Json> out;
    while (st.step()) {
        Json row = Json::object();
        auto& object = row.get_ref<Json::object_t&>();
        if (st.uniqueNames()) {
            // Names known to differ: appended without the look-up of operator[].
            auto& members = static_cast<Members&>(object);
            members.reserve(static_cast<std::size_t>(columns));
            for (int col = 0; col < columns; ++col)
                members.emplace_back(names[static_cast<std::size_t>(col)], columnValue(st.stmt(), col));
        } else {
            for (int col = 0; col < columns; ++col)
                object[names[static_cast<std::size_t>(col)]] = columnValue(st.stmt(), col);
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::optional<Json> Db::row(const std::string& sql, const std::vector<DbValue>& args)
{
    auto all = rows(sql, args);
    if (all.empty())
        return std::nullopt;
    return std::move(all.front());
}

void Db::each(const std::string& sql, const std::vector<DbValue>& args, const std::function<void(const DbRow&)>& visit)
{
    Statement st(connection(), sql, args);
    const DbRow row(st.stmt());
    while (st.step())
        visit(row);
}

std::int64_t Db::scalar(const std::string& sql, const std::vector<DbValue>& args)
{
    Statement st(connection(), sql, args);
    if (!st.step() || sqlite3_column_count(st.stmt()) == 0)
        return 0;
    const int type = sqlite3_column_type(st.stmt(), 0);
    if (type == SQLITE_INTEGER)
        return sqlite3_column_int64(st.stmt(), 0);
    if (type == SQLITE_FLOAT)
        return static_cast<std::int64_t>(sqlite3_column_double(st.stmt(), 0));
    return 0;
}

double Db::scalarReal(const std::string& sql, const std::vector<DbValue>& args)
{
    Statement st(connection(), sql, args);
    if (!st.step() || sqlite3_column_count(st.stmt()) == 0)
        return 0;
    const int type = sqlite3_column_type(st.stmt(), 0);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? sqlite3_column_double(st.stmt(), 0) : 0.0;
}

bool Db::inTransaction()
{
    return !sqlite3_get_autocommit(connection().handle);
}

bool Db::writing()
{
    return connection().depth > 0;
}

Db::Transaction::Transaction(Db& db) : db_(db), lock_(db.writers_)
{
    Connection& c = db_.connection();
    exec(c, c.depth == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT t" + std::to_string(c.depth));
    level_ = ++c.depth;
}

Db::Transaction::~Transaction()
{
    Connection& c = db_.connection();
    if (!done_) {
        try {
            if (level_ == 1) {
                if (!sqlite3_get_autocommit(c.handle))
                    exec(c, "ROLLBACK");
            } else {
                const std::string name = "t" + std::to_string(level_ - 1);
                exec(c, "ROLLBACK TO " + name);
                exec(c, "RELEASE " + name);
            }
        } catch (...) {
        }
    }
    c.depth = level_ - 1;
    if (level_ != 1 || !c.walPages)
        return;
    // Every kCheckpointPages pages of log, the checkpoint thread copies them into the file. Readers
    // that keep using the log can keep it from starting again at its beginning: then it is copied
    // on from where the last copy ended.
    const int pages = std::exchange(c.walPages, 0);
    int due = db_.checkpointDue_.load();
    if (pages + kCheckpointPages < due && db_.checkpointDue_.compare_exchange_strong(due, kCheckpointPages))
        due = kCheckpointPages; // the log has started again
    if (pages >= due && db_.checkpointDue_.compare_exchange_strong(due, pages + kCheckpointPages))
        db_.requestCheckpoint();
}

void Db::requestCheckpoint()
{
    std::lock_guard lock(checkpointMutex_);
    if (stopping_)
        return;
    checkpointWanted_ = true;
    if (!checkpointer_.joinable())
        checkpointer_ = std::thread([this] { checkpoints(); });
    checkpointWake_.notify_one();
}

// The checkpoint thread: a passive checkpoint (which waits for nobody) whenever one is asked for.
void Db::checkpoints()
{
    Connection& c = connection();
    std::unique_lock lock(checkpointMutex_);
    while (true) {
        checkpointWake_.wait(lock, [this] { return checkpointWanted_ || stopping_; });
        if (stopping_)
            return;
        checkpointWanted_ = false;
        lock.unlock();
        sqlite3_wal_checkpoint_v2(c.handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

void Db::Transaction::commit()
{
    Connection& c = db_.connection();
    exec(c, level_ == 1 ? std::string("COMMIT") : "RELEASE t" + std::to_string(level_ - 1));
    done_ = true;
}

Db::ReadSnapshot::ReadSnapshot(Db& db) : db_(db)
{
    Connection& c = db_.connection();
    exec(c, "BEGIN");
    c.readOnly = true;
}

Db::ReadSnapshot::~ReadSnapshot()
{
    Connection& c = db_.connection();
    c.readOnly = false;
    try {
        if (!sqlite3_get_autocommit(c.handle))
            exec(c, "COMMIT");
    } catch (...) {
    }
}

std::string likePattern(const std::string& search)
{
    std::string out = "%";
    for (char c : search) {
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

std::string idList(const std::vector<std::int64_t>& ids)
{
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(ids[i]);
    }
    return out + "]";
}

} // namespace qb
