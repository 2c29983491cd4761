/*
 * Writes handled requests to a log as JSON lines, with password fields masked. A request can
 * arrive twice on one thread, first through record and then through afterResponse; a thread-local
 * flag lets the second call tell that the line exists. The body and query are turned into JSON
 * first, and a mutex then guards the numbering and the file.
 */
#include "Recorder.h"

#include "Json.h"

#include <stdexcept>

namespace qb {

namespace {

// Undoes form encoding: "a%2Bb+c" becomes "a+b c". A percent sign without two hex digits after it
// is kept as it stands, so std::stoi only ever sees valid hex.
std::string decode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                   && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Pairs stay in an array because an object would lose order and repeated names: "?a=1&b&a=2" gives
// [["a","1"],["b",""],["a","2"]]. Splitting comes before decoding, so an encoded "&" or "=" stays
// inside its name or value.
Json queryPairs(const std::string& target)
{
    Json pairs = Json::array();
    const auto q = target.find('?');
    if (q == std::string::npos)
        return pairs;
    const std::string query = target.substr(q + 1);
    std::size_t pos = 0;
    // With "<=" an empty last part is still visited and then skipped; after the last part pos is
    // size + 1, which ends the loop.
    while (pos <= query.size()) {
        std::size_t end = query.find('&', pos);
        if (end == std::string::npos)
            end = query.size();
        const std::string part = query.substr(pos, end - pos);
        if (!part.empty()) {
            const auto eq = part.find('=');
            pairs.push_back(Json::array({decode(part.substr(0, eq)),
                                         eq == std::string::npos ? std::string() : decode(part.substr(eq + 1))}));
        }
        pos = end + 1;
    }
    return pairs;
}

// Changes the value in place at every depth. A matching key has its whole value replaced, even an
// object or array; the recursion is as deep as the value, so callers must bound the nesting.
void redact(Json& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "password" || it.key() == "password_confirmation")
                it.value() = "***";
            else
                redact(it.value());
        }
    } else if (value.is_array()) {
        for (auto& v : value)
            redact(v);
    }
}

} // namespace

Recorder::Recorder(const std::string& path)
{
    if (path.empty())
        return;
    // Append mode keeps the lines of earlier runs, while seq starts again at 1 with each Recorder.
    out_.open(path, std::ios::app);
    if (!out_)
        throw std::runtime_error("cannot open the request record file " + path);
}

namespace {
// Set on the worker thread when a route recorded its request, so that the logger, which runs on
// the same thread after the answer was written, does not record it again.
thread_local bool recordedByRoute = false;
} // namespace

void Recorder::afterResponse(const httplib::Request& req, const httplib::Response& res)
{
    if (recordedByRoute) {
        recordedByRoute = false;
        return;
    }
    record(req, res.status);
    // record() has just set the flag; left set, it would make this thread skip its next unrouted
    // request.
    recordedByRoute = false;
}

void Recorder::record(const httplib::Request& req, int status)
{
    if (!out_.is_open())
        return;
    Json body = nullptr;
    if (req.is_multipart_form_data()) {
        // Text fields by name, and what was uploaded (not the bytes).
        Json fields = Json::object();
        Json files = Json::array();
        for (const auto& [name, part] : req.files) {
            // A part without a filename counts as a text field; when a name repeats, the last
            // value wins.
            if (part.filename.empty())
                fields[name] = part.content;
            else
                files.push_back({{"name", name},
                                 {"filename", part.filename},
                                 {"content_type", part.content_type},
                                 {"size", part.content.size()}});
        }
        redact(fields);
        body = {{"fields", fields}, {"files", files}};
    } else if (!req.body.empty()) {
        // A body nested deeper than requests may be is kept as text, as one that is not JSON:
        // redaction and writing walk the value recursively.
        Json parsed = nestedDeeperThan(req.body, kMaxJsonDepth) ? Json(Json::value_t::discarded)
                                                                 : Json::parse(req.body, nullptr, false);
        // Also true for text that failed to parse, since the parser is told not to throw.
        if (parsed.is_discarded()) {
            body = req.body;
        } else {
            body = std::move(parsed);
            redact(body);
        }
    }
    // Numbering and writing share one lock, so seq rises line by line and lines from different
    // threads don't mix.
    std::lock_guard lock(mutex_);
    Json line = {{"seq", ++seq_},
                 {"method", req.method},
                 {"path", req.path},
                 {"query", queryPairs(req.target)},
                 {"content_type", req.get_header_value("Content-Type")},
                 {"body", body},
                 {"status", status}};
    // Invalid UTF-8, possible in a raw body, is replaced instead of making dump throw. Line breaks
    // inside strings are escaped, which keeps each record on one line.
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_.flush();
    recordedByRoute = true;
}

} // namespace qb
