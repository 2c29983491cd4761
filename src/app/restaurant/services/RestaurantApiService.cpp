/*
 * Turns endpoint calls into HTTP exchanges and their answers into Reply objects. A call starts
 * from an ApiPath or a Write::Target, and a refused path ends in a failure reply before any
 * request is made. get and send build the URL and headers and pass them to jsonCall, which logs,
 * encodes, exchanges and wraps the answer; getReading and sendMultipart take the same course with
 * a worker-thread reader and with form data. All of them send through exchange, which checks the
 * transport first. The calls share the client's token and origin, and the process-wide list of
 * declared writes and body-logging switch.
 */
#include "restaurant/services/RestaurantApiService.h"

#include "QuenmoraConfig.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/utils/DependencyContainer.h"

#include "restaurant/services/HttpExchange.h"
#include "restaurant/services/ResponseEnvelope.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtNetwork/QHostAddress>

#include <algorithm>
#include <cmath>
#include <limits>

using quenmora::wire::Json;

namespace quenmora::api {

// ---- Paths ------------------------------------------------------------------------------------

ApiPath ApiPath::refused(const QString &reason)
{
    // The text of a refused path is not set, so a user of the path must test isRefused before
    // reading it, as get, getReading and send do.
    ApiPath p;
    p.m_refused = true;
    p.m_refusal = reason;
    return p;
}

namespace {

bool isUnreserved(char c)
{
    // Plain ranges instead of the library's character classes keep the result independent of the
    // locale, and bytes above 0x7F fail the test whether char is signed or not.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

// Percent-encodes every byte of the UTF-8 text but the unreserved ones; a space becomes "+"
// when spaceAsPlus.
QString percentEncoded(const QString &text, bool spaceAsPlus)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char c : text.toUtf8()) {
        if (isUnreserved(c)) {
            out += QLatin1Char(c);
        } else if (c == ' ' && spaceAsPlus) {
            // Only form-encoded queries write a space this way; in a path a "+" stands for itself,
            // so pathSegment asks for "%20".
            out += QLatin1Char('+');
        } else {
            // char may be signed, and a negative value would give a negative index after the
            // shift. The byte 0xC3 splits into 12 and 3 and becomes "%C3", so "é" comes out as
            // "%C3%A9".
            const auto b = static_cast<unsigned char>(c);
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

}  // namespace

std::optional<QString> pathSegment(const QString &id)
{
    // An empty id would leave "//" in the path, and dot segments are resolved away by URL
    // handling, so each would address another resource. Encoding cannot help with the dots,
    // because "." is an unreserved character.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        return std::nullopt;
    return percentEncoded(id, false);
}

ApiPath apiPath(QStringView pattern, std::initializer_list<PathId> ids)
{
    const std::vector<PathId> args(ids);
    QString out;
    // One pass over the pattern: inserted ids are not scanned again, so an id holding "%2" cannot
    // pull in the second id. Marks have a single digit, so "%10" is read as "%1" followed by "0".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1] >= QLatin1Char('1')
            && pattern[i + 1] <= QLatin1Char('9')) {
            const size_t n = size_t(pattern[i + 1].unicode() - '1');
            // A mark without a matching id is copied as it stands, as is a "%" that no digit from
            // 1 to 9 follows.
            if (n < args.size()) {
                const PathId &id = args[n];
                if (!id.isText()) {
                    out += id.text();
                } else if (const auto segment = pathSegment(id.text())) {
                    out += *segment;
                } else {
                    return ApiPath::refused(QStringLiteral("Invalid record id: \"%1\"").arg(id.text()));
                }
                // Steps over the digit; the loop's own increment steps over the "%".
                ++i;
                continue;
            }
        }
        out += c;
    }
    return ApiPath(out);
}

// ---- Writes -----------------------------------------------------------------------------------

namespace {
QList<const Write *> &declaredWrites()
{
    // Built on first use, so Write constants register correctly in whatever order the source files
    // are initialised. The list is complete before the first registering constructor ends, so it
    // is also destroyed after the constants that use it.
    static QList<const Write *> writes;
    return writes;
}
}  // namespace

Write::Write(const char *method, const char16_t *pathPattern)
    : Write(QByteArray(method), QString::fromUtf16(pathPattern))
{
}

Write::Write(QByteArray method, QString pathPattern) : m_method(std::move(method)), m_pattern(std::move(pathPattern))
{
    // The address is stored, not a copy, so the entry is good only while this object exists; the
    // destructor takes it out again.
    declaredWrites().append(this);
}

Write::~Write() { declaredWrites().removeOne(this); }

const QList<const Write *> &Write::all() { return declaredWrites(); }

// ---- Log texts --------------------------------------------------------------------------------

namespace {

bool namesCredential(std::string_view key)
{
    std::string k(key);
    // The name is compared in lower case and by substring, so "currentPassword", "access_token"
    // and "CLIENT_SECRET" all match. The cast is needed because tolower is undefined for negative
    // values.
    for (char &c : k)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return k.find("password") != std::string::npos || k.find("token") != std::string::npos
           || k.find("secret") != std::string::npos;
}

const QString hidden = QStringLiteral("***");

// A value as "key: value" pairs in braces, lists in brackets, texts bare.
QString logText(const Json &v)
{
    if (v.is_object()) {
        QStringList parts;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // A key spelled exactly "password" is left out altogether, while other credential
            // names stay visible with a masked value. {"email": "a", "password": "b", "pin_token":
            // "c"} becomes {email: a, pin_token: ***}.
            if (it.key() == "password")
                continue;
            const QString key = wire::fromUtf8(it.key());
            // The name is tested before the recursion, so an object or list under a credential
            // name is hidden as a whole.
            parts.append(key + QStringLiteral(": ") + (namesCredential(it.key()) ? hidden : logText(it.value())));
        }
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (v.is_array()) {
        QStringList parts;
        for (const Json &e : v)
            parts.append(logText(e));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return wire::textForm(v);
}

constexpr qsizetype logBodyLimit = 500;

// The units of a body as the log reads them: UTF-16 code units of a decoded text, or the bytes
// of a UTF-8 one (its characters counted as the decoded text would count them).
struct Utf16Units {
    // A view only: the text it points to must outlive the masking.
    QStringView text;
    using Out = QString;
    qsizetype size() const { return text.size(); }
    char16_t at(qsizetype i) const { return text.at(i).unicode(); }
    static qsizetype counted(QStringView part) { return part.size(); }
    QStringView part(qsizetype from, qsizetype n) const { return text.mid(from, n); }
    static void append(QString &out, QStringView part) { out += part; }
    static void append(QString &out, std::string_view ascii) { out += QLatin1StringView(ascii.data(), qsizetype(ascii.size())); }
    static QString shown(const QString &out) { return out; }
    qsizetype characters() const { return text.size(); }
};

struct Utf8Units {
    std::string_view text;
    using Out = std::string;
    qsizetype size() const { return qsizetype(text.size()); }
    // Going through unsigned char keeps bytes above 0x7F from turning into unrelated code units.
    // In UTF-8 such bytes are the only ones in multi-byte characters, so none of them can be
    // mistaken for a quote or a bracket.
    char16_t at(qsizetype i) const { return static_cast<unsigned char>(text[size_t(i)]); }
    // One unit per character, two beyond the basic plane.
    static qsizetype counted(std::string_view part)
    {
        qsizetype units = 0;
        for (const char c : part) {
            const auto byte = static_cast<unsigned char>(c);
            // Continuation bytes (10xxxxxx) add nothing, and a lead byte from 0xF0 up adds one
            // more. "é" counts 1, while a four-byte emoji counts 2, like its surrogate pair in
            // UTF-16.
            units += (byte & 0xC0) != 0x80 ? 1 : 0;
            units += byte >= 0xF0 ? 1 : 0;
        }
        return units;
    }
    std::string_view part(qsizetype from, qsizetype n) const { return text.substr(size_t(from), size_t(n)); }
    static void append(std::string &out, std::string_view part) { out += part; }
    static QString shown(const std::string &out) { return QString::fromUtf8(out.data(), qsizetype(out.size())); }
    qsizetype characters() const { return counted(text); }
};

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The end of the string that starts at `from` (its opening quote): past its closing quote, or the
// end of the text, or `limit`, whichever comes first.
template <class Units>
qsizetype stringEnd(const Units &units, qsizetype from, qsizetype limit = std::numeric_limits<qsizetype>::max())
{
    const qsizetype end = std::min(units.size(), limit);
    for (qsizetype i = from + 1; i < end; ++i) {
        // The unit after a backslash is skipped, so an escaped quote does not end the string. In
        // "a\"b" the scan passes the inner quote and stops at the last one.
        if (units.at(i) == u'\\')
            ++i;
        else if (units.at(i) == u'"')
            return i + 1;
    }
    return end;
}

// A key's text with its escapes undone (ASCII letters are all a credential's name needs).
template <class Units>
std::string keyText(const Units &units, qsizetype from, qsizetype end)
{
    std::string key;
    // from is the opening quote and end lies just past the closing one, so the loop covers only
    // what stands between them.
    for (qsizetype i = from + 1; i < end - 1; ++i) {
        char16_t c = units.at(i);
        if (c == u'\\' && i + 1 < end - 1) {
            const char16_t e = units.at(++i);
            c = e;
            if (e == u'u' && i + 4 < end) {
                char16_t code = 0;
                bool ok = true;
                for (int k = 1; k <= 4 && ok; ++k) {
                    const char16_t h = units.at(i + k);
                    const int v = h >= u'0' && h <= u'9' ? h - u'0'
                                  : h >= u'a' && h <= u'f' ? h - u'a' + 10
                                  : h >= u'A' && h <= u'F' ? h - u'A' + 10
                                                           : -1;
                    ok = v >= 0;
                    code = char16_t(code * 16 + v);
                }
                if (ok) {
                    c = code;
                    i += 4;
                }
            }
        }
        // Other characters become "?", which occurs in no credential name and so cannot complete a
        // match.
        key += c < 0x80 ? char(c) : '?';
    }
    return key;
}

// The end of the value that starts at `from`: a string, a list or an object with what it holds,
// or a bare word up to the next separator.
template <class Units>
qsizetype valueEnd(const Units &units, qsizetype from)
{
    // The caller must have made sure that from lies within the text.
    const char16_t first = units.at(from);
    if (first == u'"')
        return stringEnd(units, from);
    if (first == u'{' || first == u'[') {
        // Braces and brackets share one counter, so the value ends where the count returns to
        // zero, without checking that the kinds match.
        int depth = 0;
        for (qsizetype i = from; i < units.size(); ++i) {
            const char16_t c = units.at(i);
            if (c == u'"') {
                // Strings are passed over as a whole, so a bracket inside a text does not count.
                // The 1 is taken off because the loop adds it back.
                i = stringEnd(units, i) - 1;
            } else if (c == u'{' || c == u'[') {
                ++depth;
            } else if ((c == u'}' || c == u']') && --depth == 0) {
                return i + 1;
            }
        }
        // A value that is not closed reaches to the end of the text, so a body that breaks off
        // keeps its unfinished credential masked.
        return units.size();
    }
    qsizetype i = from;
    while (i < units.size() && units.at(i) != u',' && units.at(i) != u'}' && units.at(i) != u']' && !isBlank(units.at(i)))
        ++i;
    return i;
}

// A string value starts with a quote, so only a bare word can match here.
bool isNullAt(const Utf16Units &units, qsizetype from) { return units.text.mid(from).startsWith(u"null"); }
bool isNullAt(const Utf8Units &units, qsizetype from) { return units.text.substr(size_t(from)).starts_with("null"); }

// A response body as the log shows it: the value of every key that names a credential (or "qr")
// replaced by "***" (null values stay), then cut to its first 500 characters with the truncation
// note, which counts the characters of the whole body. Only as much of the body is read as the
// shown part needs, however large the body (a catalogue answer is many megabytes).
template <class Units>
QString maskedText(const Units &units)
{
    typename Units::Out out;
    qsizetype shown = 0;  // characters in out
    qsizetype i = 0;
    qsizetype copied = 0;  // units before this are in out (or were masked)
    // Copying is put off: units between copied and i have been examined but not yet written. That
    // lets the loop write a key up to its value and then jump over the value. copied does not move
    // backwards.
    const auto copyTo = [&](qsizetype end) {
        if (end > copied) {
            const auto part = units.part(copied, end - copied);
            Units::append(out, part);
            shown += Units::counted(part);
        }
        copied = std::max(copied, end);
    };
    // Going on at exactly 500 characters lets the loop tell a body that ends there from a longer
    // one, which needs the truncation note.
    while (i < units.size() && shown <= logBodyLimit) {
        if (units.at(i) != u'"') {
            ++i;
            // Writing in steps of 64 units spares an append per character, yet keeps shown current
            // enough for the loop to stop soon after the limit.
            if (i - copied >= 64)
                copyTo(i);
            continue;
        }
        // A string longer than the shown part fills it whatever follows.
        const qsizetype scan = i + 4 * logBodyLimit + 16;
        const qsizetype end = stringEnd(units, i, scan);
        if (end == scan) {
            copyTo(end);
            i = end;
            continue;
        }
        qsizetype next = end;
        while (next < units.size() && isBlank(units.at(next)))
            ++next;
        // Only a string followed by a colon is a key. Any other string is a value or a list entry
        // and stays in the log as it is.
        if (next >= units.size() || units.at(next) != u':') {
            i = end;
            if (i - copied >= 64)
                copyTo(i);
            continue;
        }
        const std::string key = keyText(units, i, end);
        ++next;
        while (next < units.size() && isBlank(units.at(next)))
            ++next;
        i = next;
        // Nothing is written here; the key and whatever follows stay pending for a later copyTo. A
        // key at the very end of the text has no value to hide, and valueEnd must not be called
        // there.
        if ((!namesCredential(key) && key != "qr") || next >= units.size() || isNullAt(units, next))
            continue;
        // Writes the key with its colon, then the mask in place of the value, which is jumped over
        // by moving i and copied together. {"token":"abc","id":7} is logged as
        // {"token":"***","id":7}. The mask with its quotes is 5 characters.
        copyTo(next);
        Units::append(out, std::string_view("\"***\""));
        shown += 5;
        i = copied = valueEnd(units, next);
    }
    copyTo(i);
    const QString text = Units::shown(out);
    // The text goes out without a note only if the whole body was read and what is shown fits the
    // limit; masking may have made it shorter than the body.
    if (i >= units.size() && text.size() <= logBodyLimit)
        return text;
    return text.left(logBodyLimit) + QStringLiteral("... [truncated %1 bytes]").arg(units.characters());
}

// responseBodyText of a body that is valid UTF-8, without decoding more of it than the log shows.
QString responseBodyTextOfUtf8(std::string_view body) { return maskedText(Utf8Units{body}); }

}  // namespace

namespace log {

namespace {
// Empty until bodiesLogged is first called, which keeps "not decided yet" apart from "off".
std::optional<bool> bodiesSwitch;
}  // namespace

bool bodiesLogged()
{
    if (!bodiesSwitch) {
#ifdef NDEBUG
        // With NDEBUG, bodies are logged only if the variable is exactly "1". It is read once, so
        // a change during the run has no effect.
        bodiesSwitch = qEnvironmentVariable("QUENMORA_LOG_BODIES") == QLatin1String("1");
#else
        bodiesSwitch = true;
#endif
    }
    return *bodiesSwitch;
}

// Asking bodiesLogged for the old value settles an undecided switch first, so the destructor has a
// real value to put back. Nested scopes must end in reverse order, or an outer one's value is
// restored too early.
ScopedBodyLogging::ScopedBodyLogging(bool on) : m_was(bodiesLogged()) { bodiesSwitch = on; }

ScopedBodyLogging::~ScopedBodyLogging() { bodiesSwitch = m_was; }

QString requestBodyText(const Json &body) { return logText(body); }

QString responseBodyText(const QString &body) { return maskedText(Utf16Units{body}); }

}  // namespace log

namespace {

void logResponseBody(const QString &shown)
{
    qDebug().noquote() << QStringLiteral("📦 [RESPONSE] ") + shown;
}

}  // namespace

}  // namespace quenmora::api

// ---- The client -------------------------------------------------------------------------------

using namespace quenmora::api;

namespace {

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

bool isLoopbackHost(const QString &host)
{
    // No name is looked up: apart from "localhost", only a literal loopback address passes.
    // Another host name is not an address, gives a null QHostAddress and is turned down even if it
    // would resolve to this machine.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A request this client will not send: nothing of it leaves.
[[noreturn]] void refuseToSend(const QString &message) { throw quenmora::api::http::NotSentError(message.toStdString()); }

// Requests leave only over https, or over plain http to this machine.
void checkTransportAllowed(const QUrl &url)
{
    // The refusals are NotSentError, the type by which failure() marks a reply as notSent.
    if (!url.isValid() || url.host().isEmpty())
        refuseToSend(QStringLiteral("Invalid URL: %1").arg(url.toString()));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return;
    if (scheme != QLatin1String("http"))
        refuseToSend(QStringLiteral("Unsupported URL scheme: %1").arg(url.scheme()));
    if (!isLoopbackHost(url.host()))
        refuseToSend(QStringLiteral("Refusing plain http to %1: the backend must be reached over https").arg(url.host()));
}

// The query of the map, in its order, form-encoded.
QString formEncodedQuery(const QueryParams &params)
{
    // Pairs keep their order and repeated keys are kept. Search "a b&c" becomes "search=a+b%26c",
    // so a value cannot start a pair of its own.
    QStringList pairs;
    for (const auto &[key, value] : params)
        pairs.append(percentEncoded(key, true) + QLatin1Char('=') + percentEncoded(value, true));
    return pairs.join(QLatin1Char('&'));
}

QString urlText(const QUrl &url) { return url.toString(QUrl::FullyEncoded); }

void rejectNonFinite(const Json &v)
{
    // JSON has no NaN or infinity, and dump would write null in their place, so the whole body is
    // rejected instead of a changed value being sent. Lists and objects are searched to any depth.
    if (v.is_number_float() && !std::isfinite(v.get<double>()))
        fail(QStringLiteral("Converting object to an encodable object failed: %1").arg(quenmora::wire::textForm(v)));
    if (v.is_structured()) {
        for (const Json &e : v)
            rejectNonFinite(e);
    }
}

QByteArray encodeJson(const Json &body)
{
    rejectNonFinite(body);
    const std::string text = body.dump();  // throws on text that is not UTF-8
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Filename and field name texts as they may stand in a quoted header parameter.
QByteArray headerParameter(const QString &text)
{
    // A quote, a backslash or a control character would end or bend the quoted parameter.
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        // Unsigned, so the bytes of UTF-8 characters are not taken for control characters and pass
        // through unchanged. A quote becomes "%22"; a line feed is padded to two digits and
        // becomes "%0A".
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F || ch == '"' || ch == '\\')
            out += '%' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        else
            out += ch;
    }
    return out;
}

// A multipart/form-data body: the text fields in order, then the file part when there is one.
struct MultipartBody {
    // Names the boundary used in bytes, so the two must be sent together.
    QByteArray contentType;
    QByteArray bytes;
};

MultipartBody multipartBody(const QList<std::pair<QString, QString>> &fields, const QByteArray &fileField,
                            const QString &fileName, const QByteArray &mediaType,
                            const std::optional<QByteArray> &content)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (;;) {
        QByteArray boundary = "----QuenmoraFormBoundary";
        // The 1 taken off the size leaves out the terminating zero of the alphabet.
        for (int i = 0; i < 24; ++i)
            boundary += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))];
        QByteArray out;
        for (const auto &[key, value] : fields) {
            out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + headerParameter(key) + "\"\r\n\r\n";
            out += value.toUtf8() + "\r\n";
        }
        // The optional decides, not the size: a file of zero bytes still gets its part.
        if (content) {
            out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\""
                   + headerParameter(QString::fromUtf8(fileField)) + "\"; filename=\"" + headerParameter(fileName)
                   + "\"\r\nContent-Type: " + mediaType + "\r\n\r\n";
            out += *content + "\r\n";
        }
        // The boundary must then occur once for each field, once for the file and once at the end.
        // Two fields and a file make 4, two fields alone 3. A higher count means the content holds
        // it too, and the loop draws a new one.
        out += "--" + boundary + "--\r\n";
        // A boundary must not occur in the content; a random one practically never does.
        if (out.count("--" + boundary) == fields.size() + (content ? 2 : 1))
            return {"multipart/form-data; boundary=" + boundary, out};
    }
}

}  // namespace

RestaurantApiService::RestaurantApiService(QObject *parent)
    : RestaurantApiService(QString::fromUtf8(quenmora::config::backendOrigin), parent)
{
}

RestaurantApiService::RestaurantApiService(const QString &origin, QObject *parent)
    : QObject(parent)
    , m_origin(origin)
    , m_adminCreationToken(QString::fromUtf8(quenmora::config::adminCreationToken))
    , m_answerWait(std::chrono::seconds(quenmora::config::answerWaitSeconds))
{
    // Paths begin with "/", so a slash left on the origin would double it.
    while (m_origin.endsWith(QLatin1Char('/')))
        m_origin.chop(1);
}

RestaurantApiService::~RestaurantApiService() = default;

RestaurantApiService &RestaurantApiService::to()
{
    auto *service = quenmora::DependencyContainer::find<RestaurantApiService>();
    if (!service)
        throw std::runtime_error("RestaurantApiService is not registered");
    return *service;
}

// A local test that some token is held; whether the server still accepts it shows only in an
// answer.
bool RestaurantApiService::isAuthenticated() const { return m_token && !m_token->isEmpty(); }

Reply RestaurantApiService::failure(const QString &message, Reply::Delivery delivery)
{
    Json out = Json::object();
    // Has the same "status" and "message" keys as an API answer, so callers test it in the same
    // way. The HTTP code 0 tells that no response stands behind it.
    out["status"] = false;
    out["message"] = quenmora::wire::toUtf8(message);
    return Reply(std::move(out), 0, Reply::Form::apiObject, delivery);
}

Reply RestaurantApiService::failure(const QString &prefix, const std::exception &error)
{
    // Only NotSentError gives notSent. Any other exception counts as sent, so a write whose fate
    // is unclear is not reported as one that stayed here.
    const bool notSent = dynamic_cast<const quenmora::api::http::NotSentError *>(&error) != nullptr;
    return failure(prefix + errorText(error), notSent ? Reply::Delivery::notSent : Reply::Delivery::sent);
}

void RestaurantApiService::abandonWrites()
{
    // The exchanges of this client are its children (quenmora::api::http::send).
    const auto exchanges = findChildren<quenmora::api::http::Exchange *>(Qt::FindDirectChildrenOnly);
    // findChildren has returned a list of its own, so the loop does not depend on the object's
    // child list while exchanges are given up. Reads are left running.
    for (quenmora::api::http::Exchange *exchange : exchanges) {
        if (exchange->isWrite())
            exchange->abandon();
    }
}

QUrl RestaurantApiService::urlFor(const QString &path) const
{
    // A complete URL is taken as it is, which means it may lead to another host; _buildHeaders
    // then withholds the token.
    if (path.startsWith(QLatin1String("http")))
        return QUrl(path);
    return QUrl(m_origin + path);
}

bool RestaurantApiService::sameOriginAsConfigured(const QUrl &url) const
{
    const QUrl origin(m_origin);
    // An address without a port equals one that names the scheme's default, so https with port 443
    // and https without a port are the same origin. Other schemes without a port compare as -1.
    auto defaultPort = [](const QUrl &u) {
        const QString s = u.scheme().toLower();
        return u.port(s == QLatin1String("https") ? 443 : s == QLatin1String("http") ? 80 : -1);
    };
    return url.isValid() && origin.isValid() && !url.host().isEmpty()
           && url.scheme().compare(origin.scheme(), Qt::CaseInsensitive) == 0
           && url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 && defaultPort(url) == defaultPort(origin);
}

RestaurantApiService::Headers RestaurantApiService::_buildHeaders(const QUrl &url) const
{
    Headers headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    // The token goes only to the configured origin, so a complete URL to another host is requested
    // without it.
    if (isAuthenticated() && sameOriginAsConfigured(url))
        headers.append({"Authorization", "Bearer " + m_token->toUtf8()});
    return headers;
}

QCoro::Task<RestaurantApiService::Answer> RestaurantApiService::exchange(QByteArray method, QUrl url,
                                                                         Headers headers,
                                                                         std::optional<QByteArray> body)
{
    // jsonCall, getReading and exchangeMultipart all send through here, so this one check covers
    // each of them. It throws, and their callers' catch blocks turn that into a failure reply.
    checkTransportAllowed(url);
    quenmora::api::http::Request request{method, url, headers, std::move(body), m_answerWait};
    co_return co_await quenmora::api::http::send(this, std::move(request));
}

QString RestaurantApiService::decodedBody(const Answer &answer)
{
    return decodeBody(answer.contentType, answer.body);
}

std::string_view RestaurantApiService::utf8Body(const Answer &answer, std::string &decoded)
{
    // The returned view leads into decoded when the text had to be converted, else into the
    // answer's own bytes. Both must outlive it.
    if (!quenmora::api::decodesAsUtf8(answer.contentType)) {
        decoded = quenmora::wire::toUtf8(decodedBody(answer));
        return decoded;
    }
    std::string_view bytes(answer.body.constData(), size_t(answer.body.size()));
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);  // the byte order mark the decoder drops
    return bytes;
}

QByteArray RestaurantApiService::encodedJson(const Json &body) { return encodeJson(body); }

QString RestaurantApiService::shownUrl(const QUrl &url) { return urlText(url); }

QCoro::Task<RestaurantApiService::Answer>
RestaurantApiService::exchangeMultipart(QByteArray method, QUrl url, Headers headers, FormFields fields,
                                        QByteArray fileField, QString fileName, QByteArray mediaType,
                                        std::optional<QByteArray> content)
{
    const MultipartBody body = multipartBody(fields, fileField, fileName, mediaType, content);
    // The type must carry the boundary of this very body, so the caller's headers must not already
    // contain a Content-Type; sendMultipart passes only Accept and the token.
    headers.append({"Content-Type", body.contentType});
    co_return co_await exchange(method, url, headers, body.bytes);
}

RestaurantApiService::Reply RestaurantApiService::_processResponse(const QString &label, const QString &logUrl,
                                                                  const Answer &answer, ResponseLog log, Effect effect)
{
    // An HTTP error code is not thrown here: code and reason go into the envelope and the code
    // into the Reply, so a 404 reaches the caller as an ordinary reply.
    const QString text = decodedBody(answer);
    _logResponse(label, logUrl, answer.status, text, log);
    bool isObject = false;
    Json map = effect == Effect::write ? quenmora::api::writeEnvelopeOf(answer.status, answer.reason, text, &isObject)
                                       : quenmora::api::envelopeOf(answer.status, answer.reason, text, &isObject);
    return Reply(std::move(map), answer.status, isObject ? Reply::Form::apiObject : Reply::Form::other);
}

void RestaurantApiService::_logRequest(const QString &label, const QString &url, const Json *body) const
{
    qDebug().noquote() << QStringLiteral("🌐 [API REQUEST] ") + label + QLatin1Char(' ') + url;
    // The line with the URL is written in any case; the body appears only for a filled object and
    // while body logging is on.
    if (body && body->is_object() && !body->empty() && log::bodiesLogged())
        qDebug().noquote() << QStringLiteral("📤 [API BODY] ") + log::requestBodyText(*body);
}

void RestaurantApiService::_logResponse(const QString &label, const QString &url, int statusCode,
                                        const QString &body, ResponseLog log) const
{
    qDebug().noquote() << QStringLiteral("🌐 [API RESPONSE URL] ") + label + QLatin1Char(' ') + url;
    qDebug().noquote() << QStringLiteral("🏷️ [STATUS CODE] ") + QString::number(statusCode);
    if (log == ResponseLog::WithBody && log::bodiesLogged())
        logResponseBody(log::responseBodyText(body));
}

void RestaurantApiService::_logResponseUtf8(const QString &label, const QString &url, int statusCode,
                                           std::string_view body) const
{
    // Logs the common lines with an empty text and adds the body afterwards straight from its
    // bytes, so a large answer is not decoded as a whole for the log.
    _logResponse(label, url, statusCode, QString(), ResponseLog::WithoutBody);
    if (log::bodiesLogged())
        logResponseBody(responseBodyTextOfUtf8(body));
}

QCoro::Task<RestaurantApiService::Reply> RestaurantApiService::jsonCall(const Write *write, QString label, QUrl url,
                                                                       QString logUrl, Headers headers,
                                                                       std::optional<Json> body, bool logRequest,
                                                                       QString failurePrefix, ResponseLog log)
{
    // A null write means a read with GET. Encoding and the transport check lie inside the try
    // block as well, so a body that cannot be encoded gives a failure reply instead of an
    // exception.
    try {
        if (logRequest)
            _logRequest(label, logUrl, body ? &*body : nullptr);
        std::optional<QByteArray> bytes;
        if (body)
            bytes = encodeJson(*body);
        const QByteArray method = write ? write->method() : QByteArray("GET");
        const Answer answer = co_await exchange(method, url, headers, bytes);
        co_return _processResponse(label, logUrl, answer, log, write ? Effect::write : Effect::read);
    } catch (const std::exception &e) {
        co_return failure(failurePrefix, e);
    }
}

static const QString connectionError = QStringLiteral("Connection error: ");

QCoro::Task<RestaurantApiService::Reply> RestaurantApiService::get(ApiPath path, QueryParams queryParams)
{
    // Tested before the path text is used, since a refused path has none.
    if (path.isRefused())
        co_return failure(path.refusal(), Reply::Delivery::notSent);
    QUrl url = urlFor(path.text());
    // The query is already encoded, and strict mode takes it as it stands instead of trying to
    // repair it. Without parameters, a query that is part of the path stays untouched.
    if (!queryParams.isEmpty())
        url.setQuery(formEncodedQuery(queryParams), QUrl::StrictMode);
    co_return co_await jsonCall(nullptr, QStringLiteral("GET"), url, urlText(url), _buildHeaders(url), std::nullopt,
                                true, connectionError);
}

QCoro::Task<RestaurantApiService::Reading> RestaurantApiService::getReading(ApiPath path, QueryParams queryParams,
                                                                          AnswerReader read)
{
    Reading reading;
    if (path.isRefused()) {
        reading.reply = failure(path.refusal(), Reply::Delivery::notSent);
        co_return reading;
    }
    QUrl url = urlFor(path.text());
    if (!queryParams.isEmpty())
        url.setQuery(formEncodedQuery(queryParams), QUrl::StrictMode);
    const QString label = QStringLiteral("GET");
    const QString logUrl = urlText(url);
    try {
        _logRequest(label, logUrl);
        const Answer answer = co_await exchange("GET", url, _buildHeaders(url), std::nullopt);
        // The reader works on UTF-8 bytes only; an answer in another charset goes through the
        // decoding in _processResponse below.
        if (quenmora::api::decodesAsUtf8(answer.contentType)) {
            std::string_view bytes(answer.body.constData(), size_t(answer.body.size()));
            if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
                bytes.remove_prefix(3);  // the byte order mark the decoder drops
            // The answer is read on the worker thread (a large one would hold up the window's
            // frames); the body stays in this frame meanwhile. A reader that takes the answer has
            // read it as JSON, so it is valid UTF-8: the log shows its beginning without the
            // whole text being decoded.
            auto reader = quenmora::work::offUiThread([&read, bytes] { return read(bytes); });
            // A reader that declines leaves the answer to the ordinary path, which decodes it and
            // builds the reply's JSON.
            if (co_await std::move(reader)) {
                _logResponse(label, logUrl, answer.status, QString(), ResponseLog::WithoutBody);
                if (log::bodiesLogged())
                    logResponseBody(responseBodyTextOfUtf8(bytes));
                reading.taken = true;
                // Carries just the HTTP code; the content is wherever the reader put it, so the
                // caller must look at taken before using the reply.
                reading.reply = Reply(Json(), answer.status);
                co_return reading;
            }
        }
        reading.reply = _processResponse(label, logUrl, answer, ResponseLog::WithBody, Effect::read);
    } catch (const std::exception &e) {
        reading.reply = failure(connectionError, e);
    }
    co_return reading;
}

QCoro::Task<RestaurantApiService::Reply> RestaurantApiService::send(Write::Target write, std::optional<Json> body)
{
    // The target points to its Write, which jsonCall still uses after the exchange for the reply's
    // kind. The Write must therefore outlive the task, as constants at namespace scope do.
    if (write.path.isRefused())
        co_return failure(write.path.refusal(), Reply::Delivery::notSent);
    const QUrl url = urlFor(write.path.text());
    const QString label = QString::fromLatin1(write.write->method());
    co_return co_await jsonCall(write.write, label, url, urlText(url), _buildHeaders(url), std::move(body), true,
                                connectionError);
}

std::pair<QString, QByteArray> RestaurantApiService::multipartFileNameAndType(const std::optional<QString> &fileName,
                                                                              const std::optional<QString> &filePath)
{
    QString name = fileName ? *fileName : QStringLiteral("item_image.jpg");
    // The path supplies the name only when no file name was given or it is empty. Both kinds of
    // separator are cut away; without one, lastIndexOf gives -1 and the whole text stays.
    if (filePath && !filePath->isEmpty() && (!fileName || fileName->isEmpty())) {
        name = filePath->mid(filePath->lastIndexOf(QLatin1Char('/')) + 1);
        name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    }
    // Without a dot there would be no extension to look up: "photo" becomes "photo.jpg" and
    // image/jpeg. "menu.PNG" keeps its name, and its lowercased extension finds image/png.
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".jpg");
    const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    static const QList<std::pair<QString, QByteArray>> types{
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("webp"), "image/webp"},
        {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("csv"), "text/csv"},
        {QStringLiteral("xlsx"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {QStringLiteral("xls"), "application/vnd.ms-excel"},
    };
    for (const auto &[ext, type] : types) {
        if (ext == extension)
            return {name, type};
    }
    // "jpg" and "jpeg" end here, as does any extension that the table does not list.
    return {name, "image/jpeg"};
}

QCoro::Task<RestaurantApiService::Reply>
RestaurantApiService::sendMultipart(Write::Target write, FormFields fields, std::optional<QByteArray> fileBytes,
                                    std::optional<QString> fileField, std::optional<QString> fileName,
                                    std::optional<QString> filePath)
{
    if (write.path.isRefused())
        co_return failure(write.path.refusal(), Reply::Delivery::notSent);
    const QString label = QStringLiteral("POST (Multipart)");
    const QUrl url = urlFor(write.path.text());

    // The file is read before anything is sent; a read failure reaches the caller.
    std::optional<QByteArray> content;
    QString name;
    QByteArray mediaType;
    // Without a field name no file part is made, even if bytes or a path were given; the form then
    // holds the text fields alone.
    if (fileField && !fileField->isEmpty()) {
        std::tie(name, mediaType) = multipartFileNameAndType(fileName, filePath);
        // Bytes in memory win over the path, which is opened only when there are none.
        if (fileBytes && !fileBytes->isEmpty()) {
            content = *fileBytes;
        } else if (filePath && !filePath->isEmpty()) {
            QFile file(*filePath);
            if (!file.open(QIODevice::ReadOnly))
                throw FileReadError(QStringLiteral("Cannot read %1: %2").arg(*filePath, file.errorString()).toStdString());
            content = file.readAll();
            // readAll returns what it could read even after an error, so the error has to be
            // checked afterwards or a shortened file would be uploaded.
            if (file.error() != QFileDevice::NoError)
                throw FileReadError(QStringLiteral("Cannot read %1: %2").arg(*filePath, file.errorString()).toStdString());
        }
    }

    try {
        const QString shownUrl = urlText(url);
        _logRequest(label, shownUrl);
        // Built for the log alone, where requestBodyText hides credential values by key. A
        // repeated key shows up once here, while the form itself still sends each field.
        Json fieldMap = Json::object();
        for (const auto &[key, value] : fields)
            fieldMap[quenmora::wire::toUtf8(key)] = quenmora::wire::toUtf8(value);
        if (log::bodiesLogged())
            qDebug().noquote() << QStringLiteral("📤 [API MULTIPART FIELDS] ") + log::requestBodyText(fieldMap);
        QString files = QStringLiteral("[");
        // fileField can be dereferenced because content is filled only inside the branch that
        // requires it.
        if (content)
            files += *fileField + QStringLiteral(": ") + name + QStringLiteral(" (%1 bytes)").arg(content->size());
        files += QLatin1Char(']');
        qDebug().noquote() << QStringLiteral("📤 [API MULTIPART FILES] ") + files;

        // _buildHeaders is not used because it sets a JSON Content-Type; exchangeMultipart adds
        // the one with the boundary. The rule for the token is the same.
        Headers headers{{"Accept", "application/json"}};
        if (isAuthenticated() && sameOriginAsConfigured(url))
            headers.append({"Authorization", "Bearer " + m_token->toUtf8()});
        const QByteArray fieldName = fileField.value_or(QString()).toUtf8();
        const Answer answer =
            co_await exchangeMultipart(write.write->method(), url, headers, fields, fieldName, name, mediaType, content);
        co_return _processResponse(label, shownUrl, answer, ResponseLog::WithBody, Effect::write);
    } catch (const std::exception &e) {
        // Covers errors from the log lines onward. A file that could not be read was thrown before
        // this block and reaches the caller as an exception, not as a reply.
        co_return failure(QStringLiteral("Upload error: "), e);
    }
}
