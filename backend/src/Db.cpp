#include "Db.h"

#include <sqlite3.h>

namespace qb {

namespace {

struct StmtGuard {
    sqlite3_stmt* stmt;
    ~StmtGuard() { sqlite3_finalize(stmt); }
};

Json columnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, col);
    case SQLITE_TEXT: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
    }
    case SQLITE_BLOB: {
        auto data = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
    }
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
        s_ = v.dump();
    }
}

Db::Db(const std::string& path)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    execScript("PRAGMA foreign_keys = ON;");
    if (path != ":memory:")
        execScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
}

Db::~Db()
{
    sqlite3_close(db_);
}

void Db::execScript(const std::string& sql)
{
    std::lock_guard lock(mutex_);
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError("SQL script failed: " + message);
    }
}

sqlite3_stmt* Db::prepare(const std::string& sql, const std::vector<DbValue>& args)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw DbError(std::string("SQL prepare failed: ") + sqlite3_errmsg(db_) + " in: " + sql);
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(args.size())) {
        sqlite3_finalize(stmt);
        throw DbError("SQL parameter count mismatch in: " + sql);
    }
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
            rc = sqlite3_bind_text(stmt, idx, v.s().data(), static_cast<int>(v.s().size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw DbError(std::string("SQL bind failed: ") + sqlite3_errmsg(db_));
        }
    }
    return stmt;
}

int Db::run(const std::string& sql, const std::vector<DbValue>& args)
{
    std::lock_guard lock(mutex_);
    StmtGuard g{prepare(sql, args)};
    int rc;
    while ((rc = sqlite3_step(g.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw DbError(std::string("SQL failed: ") + sqlite3_errmsg(db_) + " in: " + sql);
    return sqlite3_changes(db_);
}

std::int64_t Db::insert(const std::string& sql, const std::vector<DbValue>& args)
{
    std::lock_guard lock(mutex_);
    run(sql, args);
    return sqlite3_last_insert_rowid(db_);
}

std::vector<Json> Db::rows(const std::string& sql, const std::vector<DbValue>& args)
{
    std::lock_guard lock(mutex_);
    StmtGuard g{prepare(sql, args)};
    std::vector<Json> out;
    const int columns = sqlite3_column_count(g.stmt);
    int rc;
    while ((rc = sqlite3_step(g.stmt)) == SQLITE_ROW) {
        Json row = Json::object();
        for (int c = 0; c < columns; ++c)
            row[sqlite3_column_name(g.stmt, c)] = columnValue(g.stmt, c);
        out.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw DbError(std::string("SQL failed: ") + sqlite3_errmsg(db_) + " in: " + sql);
    return out;
}

std::optional<Json> Db::row(const std::string& sql, const std::vector<DbValue>& args)
{
    auto all = rows(sql, args);
    if (all.empty())
        return std::nullopt;
    return std::move(all.front());
}

std::int64_t Db::scalar(const std::string& sql, const std::vector<DbValue>& args)
{
    auto r = row(sql, args);
    if (!r || r->empty())
        return 0;
    const Json& v = r->begin().value();
    if (v.is_number())
        return v.get<std::int64_t>();
    return 0;
}

double Db::scalarReal(const std::string& sql, const std::vector<DbValue>& args)
{
    auto r = row(sql, args);
    if (!r || r->empty())
        return 0;
    const Json& v = r->begin().value();
    return v.is_number() ? v.get<double>() : 0.0;
}

Db::Transaction::Transaction(Db& db) : db_(db)
{
    db_.mutex_.lock();
    try {
        db_.execScript("BEGIN IMMEDIATE");
    } catch (...) {
        db_.mutex_.unlock();
        throw;
    }
}

Db::Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.execScript("ROLLBACK");
        } catch (...) {
        }
    }
    db_.mutex_.unlock();
}

void Db::Transaction::commit()
{
    db_.execScript("COMMIT");
    done_ = true;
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

} // namespace qb
