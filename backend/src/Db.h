#pragma once
// A thin SQLite wrapper. Every value reaches SQL as a bound parameter; rows come back as JSON
// objects keyed by column name, ready to be shaped into answers.
#include "Json.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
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

class Db {
public:
    // ":memory:" opens a private in-memory database.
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
    // First column of the first row, as an integer (0 when there is no row or it is null).
    std::int64_t scalar(const std::string& sql, const std::vector<DbValue>& args = {});
    double scalarReal(const std::string& sql, const std::vector<DbValue>& args = {});

    // Serialises all access: the HTTP server runs handlers on a thread pool.
    std::recursive_mutex& mutex() { return mutex_; }

    class Transaction {
    public:
        explicit Transaction(Db& db);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Db& db_;
        bool done_ = false;
    };

private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<DbValue>& args);

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
};

// Escapes % and _ (and the escape character) for a LIKE pattern written with ESCAPE '\'.
std::string likePattern(const std::string& search);

} // namespace qb
