#pragma once
// A stand-in backend process spoken to over HTTP (JSON requests, multipart uploads), with the JSON
// helpers the backend tests share. Only the test folders that link cpp-httplib (through
// quenmora_backend_http) include it; the process itself is BackendProcess.
#include <httplib.h>

#include "BackendProcess.h"
#include "BuildSettings.h"

#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Json = nlohmann::ordered_json;

// JSON values compared by value, reported by their text (QCOMPARE cannot print them).
#define JCOMPARE(actual, expected)                                                                        \
    do {                                                                                                  \
        const Json actual_ = (actual);                                                                    \
        const Json expected_ = (expected);                                                                \
        if (actual_ != expected_)                                                                         \
            QFAIL(qPrintable(QString::fromStdString("JSON " + actual_.dump() + " differs from expected "  \
                                                    + expected_.dump())));                                \
    } while (false)

namespace backendtest {

inline constexpr const char* kStaffPassword = quenmora::test::kBackendStaffPassword;

// An HTTP answer; status 0 when the request got none.
struct Answer {
    int status = 0;
    Json body;
    std::string raw;
    std::string contentType;
    httplib::Headers headers;

    bool success() const
    {
        return body.is_object() && body.value("status", Json()) == Json(true)
            && body.value("success", Json()) == Json(true);
    }
    // A refusal in the client's form: both flags false, a message and a map of field errors.
    bool refusal() const
    {
        return body.is_object() && body.value("status", Json()) == Json(false)
            && body.value("success", Json()) == Json(false) && body.value("message", Json()).is_string()
            && !body["message"].get<std::string>().empty() && body.value("errors", Json()).is_object();
    }
    std::string dump() const { return std::to_string(status) + " " + body.dump(); }
};

// A file part of a multipart upload.
struct FilePart {
    std::string field, filename, contentType, content;
};

class Backend : public quenmora::test::BackendProcess {
public:
    explicit Backend(const QStringList& extraArgs = {}, const QProcessEnvironment& env = cleanEnvironment())
        : BackendProcess(extraArgs, env)
    {
    }

    // A JSON request; `extra` headers go beside Accept and the bearer token.
    Answer call(const std::string& method, const std::string& path, const Json& body = nullptr,
                const std::string& token = {}, const httplib::Headers& extra = {}) const
    {
        httplib::Client client("127.0.0.1", port());
        client.set_read_timeout(20, 0);
        httplib::Headers headers = authHeaders(token);
        headers.insert(extra.begin(), extra.end());
        const std::string text = body.is_null() ? std::string() : body.dump();
        const httplib::Result result = [&]() -> httplib::Result {
            if (method == "POST")
                return client.Post(path.c_str(), headers, text, "application/json");
            if (method == "PUT")
                return client.Put(path.c_str(), headers, text, "application/json");
            if (method == "PATCH")
                return client.Patch(path.c_str(), headers, text, "application/json");
            if (method == "DELETE")
                return client.Delete(path.c_str(), headers, text, "application/json");
            return client.Get(path.c_str(), headers);
        }();
        return answer(result);
    }

    Answer upload(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
                  const std::vector<FilePart>& files, const std::string& token) const
    {
        httplib::Client client("127.0.0.1", port());
        client.set_read_timeout(20, 0);
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields)
            items.push_back({name, value, "", ""});
        for (const auto& f : files)
            items.push_back({f.field, f.content, f.filename, f.contentType});
        return answer(client.Post(path.c_str(), authHeaders(token), items));
    }

    // The session token of a sign-in; empty when it was refused.
    std::string login(const std::string& email, const std::string& password) const
    {
        const Answer a = call("POST", "/api/v1/auth/login",
                              Json{{"email", email}, {"password", password}, {"device_name", "Restaurant POS Terminal"}});
        if (a.status != 200 || !a.body.is_object() || !a.body.value("token", Json()).is_string())
            return {};
        return a.body["token"].get<std::string>();
    }

    std::string adminToken() const { return login(qb::build::demoEmail, qb::build::demoPassword); }

private:
    static httplib::Headers authHeaders(const std::string& token)
    {
        httplib::Headers headers{{"Accept", "application/json"}};
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        return headers;
    }

    static Answer answer(const httplib::Result& result)
    {
        Answer a;
        if (!result)
            return a;
        a.status = result->status;
        a.raw = result->body;
        a.contentType = result->get_header_value("Content-Type");
        a.headers = result->headers;
        a.body = Json::parse(result->body, nullptr, false);
        return a;
    }
};

// The entry of a list whose key holds the value; null when there is none.
inline Json find(const Json& list, const char* key, const Json& value)
{
    if (list.is_array())
        for (const auto& e : list)
            if (e.is_object() && e.value(key, Json()) == value)
                return e;
    return nullptr;
}

// The body with the change's keys set, those the change sets to null removed: a table row's
// change to a valid body, written as JSON.
inline Json patched(Json body, const std::string& change)
{
    const Json patch = Json::parse(change);
    for (auto it = patch.begin(); it != patch.end(); ++it)
        if (it.value().is_null())
            body.erase(it.key());
        else
            body[it.key()] = it.value();
    return body;
}

// A 1×1 PNG picture.
inline std::string tinyPng()
{
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
        0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9,
        0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A 1×1 GIF, a 1×1 grey JPEG and a 2×2 lossless WEBP picture.
inline std::string tinyGif()
{
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00,
        0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline std::string tinyJpeg()
{
    static const unsigned char bytes[] = {
        0xff, 0xd8, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0b, 0x0c, 0x0e, 0x0c, 0x0a, 0x10, 0x0e, 0x0d, 0x0e, 0x12,
        0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23, 0x25, 0x1d, 0x28, 0x3a, 0x33, 0x3d,
        0x3c, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5c, 0x4e, 0x40, 0x44, 0x57, 0x45, 0x37, 0x38, 0x50, 0x6d, 0x51,
        0x57, 0x5f, 0x62, 0x67, 0x68, 0x67, 0x3e, 0x4d, 0x71, 0x79, 0x70, 0x64, 0x78, 0x5c, 0x65, 0x67, 0x63, 0xff,
        0xc0, 0x00, 0x0b, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0xff, 0xc4,
        0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x48, 0xff, 0xd9};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline std::string tinyWebp()
{
    static const unsigned char bytes[] = {
        0x52, 0x49, 0x46, 0x46, 0x1e, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4c, 0x11, 0x00, 0x00,
        0x00, 0x2f, 0x01, 0x40, 0x00, 0x00, 0x07, 0x50, 0x8f, 0x22, 0xd7, 0xa3, 0xff, 0x81, 0x88, 0xe8, 0x7f, 0x00, 0x00};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// One line of a POS order: the dish's id, name and price, and the quantity.
struct OrderLine {
    std::int64_t id;
    std::string name;
    double price;
    std::int64_t quantity;
};

// A takeaway KOT order of the lines as the POS cart sends it; `header` adds or replaces keys (the
// order type, the table, the customer).
inline Json posOrderBody(const std::vector<OrderLine>& lines, const Json& header = Json::object())
{
    Json items = Json::array();
    double total = 0;
    for (const OrderLine& l : lines) {
        const double amount = l.price * static_cast<double>(l.quantity);
        items.push_back({{"id", l.id},
                         {"item_id", l.id},
                         {"name", l.name},
                         {"quantity", l.quantity},
                         {"price", l.price},
                         {"total", amount},
                         {"variant_id", nullptr},
                         {"note", ""},
                         {"modifier_ids", Json::array()}});
        total += amount;
    }
    Json body = {{"items", items},
                 {"customer", {{"name", "Walk-in Guest"}, {"phone", ""}, {"email", ""}}},
                 {"taxes", Json::array()},
                 {"actions", {"kot"}},
                 {"send_kot", true},
                 {"create_kot", true},
                 {"is_kot", 1},
                 {"order_type", "takeaway"},
                 {"pax", 1},
                 {"sub_total", total},
                 {"total", total},
                 {"note", ""}};
    for (auto it = header.begin(); it != header.end(); ++it)
        body[it.key()] = it.value();
    return body;
}

// A dine-in KOT order for the table, as the POS cart sends it.
inline Json dineInOrder(std::int64_t tableId, std::int64_t itemId, double price, std::int64_t quantity)
{
    const double total = price * static_cast<double>(quantity);
    return posOrderBody({{itemId, "Dish", price, quantity}},
                        Json{{"order_type", "dine_in"},
                             {"order_type_id", 1},
                             {"order_type_name", "Dine In"},
                             {"table_id", tableId},
                             {"pax", 2},
                             {"subtotal", total},
                             {"discount_type", "percent"},
                             {"discount_value", 0},
                             {"discount_amount", 0},
                             {"tax_amount", 0}});
}

} // namespace backendtest
