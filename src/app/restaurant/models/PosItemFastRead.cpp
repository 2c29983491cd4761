// A POS items answer read straight from its text in one pass: the pass checks that the text is
// JSON (as strictly as the JSON tree's parser) and reads each entry of the item lists into a
// small tree of its own, reused from entry to entry, from which the item is read with the same
// rules as from the JSON tree (PosItemRead.h). Nothing the size of the answer is built besides
// the records.
#include "restaurant/models/PosItem.h"

#include "restaurant/models/PosItemRead.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using quenmora::wire::Json;
using quenmora::wire::JsonKind;
using quenmora::wire::ParseError;

// The text is not JSON (or nests deeper than a catalogue does): the tree reader decides.
struct NotRead {};

// Catalogue answers nest a few levels; anything deeper is left to the tree reader, which knows
// the depth limit of answers.
constexpr std::size_t readDepth = 64;

// Texts this long or longer are left to the tree reader: a piece of one fits in 31 bits.
constexpr std::size_t readLength = std::size_t(1) << 31;

// A piece of text: in the answer, or in the scratch buffer (with inScratch set in `at`) when it
// had escapes to undo.
struct Span {
    static constexpr std::uint32_t inScratch = std::uint32_t(1) << 31;
    std::uint32_t at = 0;
    std::uint32_t length = 0;
};

// One value of an entry's tree, in document order; a list's or an object's entries follow it
// up to `end`.
struct Node {
    Span key;  // the value's key inside an object
    union {
        Span text;  // a string's text
        std::int64_t i;
        std::uint64_t u;
        double d;
        bool boolean;
    };
    std::uint32_t end = 0;
    JsonKind kind : 8 = JsonKind::null;
    bool ascii : 1 = false;  // a string's bytes are all ASCII

    Node() : text() {}
};
static_assert(sizeof(Node) == 24);

std::uint64_t load8(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

std::uint64_t load4(const char *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A hash of a short text from a few loads, not a loop over its bytes: keys and shared texts are
// short, and a key is looked up some forty times per item. Texts that differ only in bytes it
// does not read share a hash, so a match is always confirmed by comparing the texts.
[[gnu::always_inline]] inline std::uint32_t hashOfText(std::string_view text)
{
    const char *p = text.data();
    const std::size_t n = text.size();
    std::uint64_t a = 0, b = 0;
    if (n >= 8) {
        a = load8(p);
        b = load8(p + n - 8);
        if (n > 16)
            a ^= load8(p + n / 2 - 4) * 0x9E3779B97F4A7C15ull;
    } else if (n >= 4) {
        a = load4(p);
        b = load4(p + n - 4);
    } else if (n > 0) {
        a = static_cast<unsigned char>(p[0]) | std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8
            | std::uint64_t(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    const std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ ((b + n) * 0xC2B2AE3D27D4EB4Full);
    return std::uint32_t(h >> 32) ^ std::uint32_t(h);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether two texts are the same, by a few loads for short ones (keys) rather than a call.
[[gnu::always_inline]] inline bool sameText(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    if (n >= 8 && n <= 16)
        return load8(a.data()) == load8(b.data()) && load8(a.data() + n - 8) == load8(b.data() + n - 8);
    if (n >= 4 && n < 8)
        return load4(a.data()) == load4(b.data()) && load4(a.data() + n - 4) == load4(b.data() + n - 4);
    return std::memcmp(a.data(), b.data(), n) == 0;
}

// A string's text (never null: an empty string is an empty text); ascii when its bytes are known
// to be below 0x80.
QString madeText(std::string_view v, bool ascii)
{
    if (v.empty())
        return QStringLiteral("");
    return ascii ? QString::fromLatin1(v.data(), qsizetype(v.size())) : QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// Texts up to this length are made once per answer and shared by every record that has them
// (variation, add-on and order-type names, food types, categories repeat from dish to dish).
constexpr std::size_t sharedTextLength = 32;

// The shared texts: a set-associative table of a fixed size. A text seen once may be replaced
// by another; a text seen again (one that repeats) stays for the rest of the answer.
class SharedTexts {
public:
    SharedTexts() : m_slots(setCount * ways) {}

    QString text(std::string_view v, bool ascii)
    {
        const std::uint32_t hash = hashOfText(v);
        Slot *set = &m_slots[(hash & (setCount - 1)) * ways];
        Slot *free = nullptr;
        for (std::size_t w = 0; w < ways; ++w) {
            Slot &s = set[w];
            if (s.hash == hash && sameText(std::string_view(s.bytes, s.length), v)
                && !s.text.isNull()) {
                s.repeats = true;
                return s.text;
            }
            if (!free && !s.repeats)
                free = &s;
        }
        QString out = madeText(v, ascii);
        if (free) {
            free->hash = hash;
            free->length = std::uint8_t(v.size());
            std::memcpy(free->bytes, v.data(), v.size());
            free->text = out;
        }
        return out;
    }

private:
    static constexpr std::size_t setCount = 256;
    static constexpr std::size_t ways = 4;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint8_t length = 0;
        bool repeats = false;
        char bytes[sharedTextLength];
        QString text;
    };
    std::vector<Slot> m_slots;
};

// Id lists (menus, taxes) repeat from dish to dish: records with the same list share one. A
// table of a fixed size: a list goes to a free slot near its own, and replaces the list in its
// own slot only when those are all taken.
class SharedIdLists {
public:
    // The record's list becomes the shared one, or is kept as the one later records share.
    void share(QList<qint64> &ids)
    {
        if (ids.isEmpty() || ids.size() > 8)
            return;
        const std::uint64_t h = hashOf(ids);
        Slot &slot = slotFor(h, ids);
        if (slot.hash == h && slot.ids == ids)
            ids = slot.ids;
        else
            slot = {h, ids};
    }

    // The shared list equal to ids; ids itself is never shared, so that the next dish can be read
    // into it.
    QList<qint64> shared(const QList<qint64> &ids)
    {
        if (ids.isEmpty())
            return {};
        if (ids.size() > 8)
            return QList<qint64>(ids.cbegin(), ids.cend());
        const std::uint64_t h = hashOf(ids);
        Slot &slot = slotFor(h, ids);
        if (slot.hash != h || slot.ids != ids)
            slot = {h, QList<qint64>(ids.cbegin(), ids.cend())};
        return slot.ids;
    }

private:
    static std::uint64_t hashOf(const QList<qint64> &ids)
    {
        std::uint64_t h = std::uint64_t(ids.size());
        for (qint64 id : ids)
            h = (h ^ std::uint64_t(id)) * 0x9E3779B97F4A7C15ull;
        return h;
    }

    static constexpr int slotBits = 8;
    static constexpr std::size_t probes = 8;
    struct Slot {
        std::uint64_t hash = 0;
        QList<qint64> ids;
    };

    // The slot holding ids, else the first free one of a short probe; when all are taken (many
    // distinct lists), the first, whose list is replaced.
    Slot &slotFor(std::uint64_t h, const QList<qint64> &ids)
    {
        const std::size_t first = std::size_t(h >> (64 - slotBits));
        for (std::size_t k = 0; k < probes; ++k) {
            Slot &slot = m_slots[(first + k) & (m_slots.size() - 1)];
            if (slot.ids.isEmpty() || (slot.hash == h && slot.ids == ids))
                return slot;
        }
        return m_slots[first];
    }

    std::array<Slot, std::size_t(1) << slotBits> m_slots;
};

class TextReader {
public:
    explicit TextReader(std::string_view text) : m_base(text.data()), m_p(text.data()), m_end(text.data() + text.size()) {}

    std::vector<Node> nodes;

    std::string_view view(const Span &s) const
    {
        if (s.at & Span::inScratch)
            return {m_scratch.data() + (s.at & ~Span::inScratch), s.length};
        return {m_base + s.at, s.length};
    }

    // A string's text, shared with the earlier records that have the same short text; ascii when
    // its bytes are known to be all ASCII.
    QString text(const Span &s, bool ascii) const
    {
        const std::string_view v = view(s);
        if (v.size() > sharedTextLength)
            return madeText(v, ascii);
        return m_texts.text(v, ascii);
    }

    // Set by string(): whether the string read last is all ASCII.
    bool stringIsAscii = false;

    // Starts a new tree (an entry's, or a top-level value's).
    void clearTree()
    {
        nodes.clear();
        m_scratch.clear();
        m_indexed = false;
    }

    // Indexes the keys of the tree's first value, an object (an entry): its keys are looked up
    // many times. An object with more keys than the index holds well is looked up by walking it.
    void indexFirstObject()
    {
        m_indexed = false;
        if (nodes.empty() || nodes[0].kind != JsonKind::object) {
            m_shapeKnown = false;
            return;
        }
        if (sameShapeIndexed()) {
            m_indexed = true;
            return;
        }
        m_shapeKnown = false;
        m_shape.clear();
        m_keyIndex.fill(KeySlot{});
        std::size_t count = 0;
        for (std::uint32_t i = 1; i < nodes[0].end; i = nodes[i].end) {
            if (++count > keyIndexSize / 2)
                return;
            const std::string_view key = view(nodes[i].key);
            const std::uint32_t hash = hashOfText(key);
            for (std::size_t k = hash;; ++k) {
                KeySlot &slot = m_keyIndex[k & (keyIndexSize - 1)];
                if (slot.node == 0 || (slot.hash == hash && sameText(view(nodes[slot.node].key), key))) {
                    slot = {hash, i};  // a repeated key: its last value
                    m_shape.push_back({nodes[i].key, std::uint32_t(k & (keyIndexSize - 1))});
                    break;
                }
            }
        }
        m_indexed = true;
        m_shapeKnown = true;
    }

    // The entries of an answer mostly have the same keys in the same order. When this entry has
    // exactly the keys the last one indexed had, each key goes to the slot the same key took then
    // (the same hashes probe the same way), without hashing it again.
    bool sameShapeIndexed()
    {
        if (!m_shapeKnown)
            return false;
        std::size_t at = 0;
        for (std::uint32_t i = 1; i < nodes[0].end; i = nodes[i].end, ++at) {
            if (at == m_shape.size())
                return false;
            const Span key = nodes[i].key;
            const Span was = m_shape[at].key;
            // The last entry's escaped keys are gone with its scratch text: not compared.
            if (key.length != was.length || ((key.at | was.at) & Span::inScratch) || !sameText(view(key), view(was)))
                return false;
            m_keyIndex[m_shape[at].slot].node = i;
        }
        return at == m_shape.size();
    }

    // The member of the first value under key when its keys are indexed: its node, or 0 when it
    // has none; -1 when they are not indexed.
    std::int64_t indexedMember(std::string_view key, std::uint32_t hash) const
    {
        if (!m_indexed)
            return -1;
        for (std::size_t k = hash;; ++k) {
            const KeySlot &slot = m_keyIndex[k & (keyIndexSize - 1)];
            if (slot.node == 0)
                return 0;
            if (slot.hash == hash && sameText(view(nodes[slot.node].key), key))
                return slot.node;
        }
    }

    void skipSpace()
    {
        while (m_p != m_end) {
            const char c = *m_p;
            if (c > ' ')
                return;  // the usual case: answers are sent without blanks
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return;
            ++m_p;
        }
    }
    bool atEnd() const { return m_p == m_end; }
    // The next character after blanks, not taken; '\0' at the end.
    [[gnu::always_inline]] char peek()
    {
        if (m_p != m_end && static_cast<unsigned char>(*m_p) > ' ')
            return *m_p;  // the usual case: no blank
        skipSpace();
        return m_p == m_end ? '\0' : *m_p;
    }
    void expect(char c)
    {
        if (peek() != c)
            throw NotRead{};
        ++m_p;
    }

    // One value appended to nodes with its entries; its index. depth counts the open lists and
    // objects around it.
    std::uint32_t value(std::size_t depth)
    {
        const char c = peek();
        const auto index = std::uint32_t(nodes.size());
        nodes.emplace_back();
        if (c == '{' || c == '[')
            entries(index, c, depth);
        else
            scalar(index, c);
        nodes[index].end = std::uint32_t(nodes.size());
        return index;
    }

    // A string whose opening quote is next; after it, the closing quote is taken. Whether its
    // bytes are all ASCII (with no escape) is left in stringIsAscii.
    [[gnu::always_inline]] Span string()
    {
        const char *start = ++m_p;
        const char *p = start;  // kept out of the member while the plain bytes go by
        bool ascii = true;
        for (;;) {
            p = plainBytesEnd(p);
            if (p == m_end) {
                m_p = p;
                throw NotRead{};
            }
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                m_p = p + 1;
                stringIsAscii = ascii;
                return Span{std::uint32_t(start - m_base), std::uint32_t(p - start)};
            }
            m_p = p;
            if (c == '\\') {
                stringIsAscii = false;
                return escapedString(start);
            }
            if (c < 0x20)
                throw NotRead{};
            if (c < 0x80) {
                ++p;
            } else {
                ascii = false;
                utf8Sequence();
                p = m_p;
            }
        }
    }

    // Any value, checked and left out of the tree.
    void skipValue(std::size_t depth)
    {
        const auto mark = nodes.size();
        const auto scratchMark = m_scratch.size();
        value(depth);
        nodes.resize(mark);
        m_scratch.resize(scratchMark);
    }

private:
    // The entries of the list or object at index, whose '[' or '{' (c) is next. A scalar entry is
    // read here rather than by a call of value() of its own: most entries are scalars.
    void entries(std::uint32_t index, char c, std::size_t depth)
    {
        if (depth + 1 > readDepth)
            throw NotRead{};
        ++m_p;
        const bool object = c == '{';
        nodes[index].kind = object ? JsonKind::object : JsonKind::list;
        const char close = object ? '}' : ']';
        if (peek() == close) {
            ++m_p;
            return;
        }
        for (;;) {
            Span key;
            if (object) {
                if (peek() != '"')
                    throw NotRead{};
                key = string();
                if (m_p != m_end && *m_p == ':')
                    ++m_p;
                else
                    expect(':');
            }
            const char first = peek();
            std::uint32_t entry;
            if (first == '{' || first == '[') {
                entry = value(depth + 1);
            } else {
                entry = std::uint32_t(nodes.size());
                nodes.emplace_back();
                scalar(entry, first);
                nodes[entry].end = entry + 1;
            }
            nodes[entry].key = key;
            const char next = peek();
            ++m_p;
            if (next == close)
                return;
            if (next != ',')
                throw NotRead{};
        }
    }

    // A value other than a list or an object, whose first character c is next, into its node.
    [[gnu::always_inline]] void scalar(std::uint32_t index, char c)
    {
        switch (c) {
        case '"':
            nodes[index].kind = JsonKind::string;
            nodes[index].text = string();
            nodes[index].ascii = stringIsAscii;
            break;
        case 't':
            literal("true");
            nodes[index].kind = JsonKind::boolean;
            nodes[index].boolean = true;
            break;
        case 'f':
            literal("false");
            nodes[index].kind = JsonKind::boolean;
            nodes[index].boolean = false;
            break;
        case 'n':
            literal("null");
            break;
        default:
            number(index);
            break;
        }
    }

    // The end of the run from p of a string's bytes that need no look (ASCII other than a quote,
    // a backslash or a control character), taken eight at a time: the first byte that does, or a
    // point near the end of the text.
    const char *plainBytesEnd(const char *p) const
    {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
#if defined(__SSE2__)
        const __m128i quote16 = _mm_set1_epi8('"');
        const __m128i backslash16 = _mm_set1_epi8('\\');
        const __m128i space16 = _mm_set1_epi8(' ');
        while (m_end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // Compared as signed bytes, 0x80 and above are below ' ' too.
            const __m128i flags = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote16), _mm_cmpeq_epi8(v, backslash16)),
                                               _mm_cmplt_epi8(v, space16));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(flags));
            if (mask != 0)
                return p + std::countr_zero(mask);
            p += 16;
        }
#endif
        if constexpr (std::endian::native != std::endian::little)
            return p;
        while (m_end - p >= 8) {
            const std::uint64_t v = load8(p);
            const std::uint64_t quote = v ^ (ones * '"');
            const std::uint64_t backslash = v ^ (ones * '\\');
            // A byte flags when it is zero (after the xor), below 0x20, or 0x80 and above; a
            // borrow can only flag bytes after a byte that flags, so the first flag is right.
            const std::uint64_t flags = (((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)
                                         | ((v - ones * 0x20) & ~v) | v)
                & highs;
            if (flags != 0)
                return p + std::countr_zero(flags) / 8;
            p += 8;
        }
        return p;
    }

    // The rest of a string that has escapes, from its start, into the scratch buffer.
    Span escapedString(const char *start)
    {
        const auto at = std::uint32_t(m_scratch.size());
        Span s{at | Span::inScratch, 0};
        m_scratch.append(start, std::size_t(m_p - start));
        for (;;) {
            if (m_p == m_end)
                throw NotRead{};
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                s.length = std::uint32_t(m_scratch.size() - at);
                return s;
            }
            if (c < 0x20)
                throw NotRead{};
            if (c >= 0x80) {
                const char *from = m_p;
                utf8Sequence();
                m_scratch.append(from, std::size_t(m_p - from));
                continue;
            }
            ++m_p;
            if (c != '\\') {
                m_scratch.push_back(char(c));
                continue;
            }
            if (m_p == m_end)
                throw NotRead{};
            switch (*m_p++) {
            case '"': m_scratch.push_back('"'); break;
            case '\\': m_scratch.push_back('\\'); break;
            case '/': m_scratch.push_back('/'); break;
            case 'b': m_scratch.push_back('\b'); break;
            case 'f': m_scratch.push_back('\f'); break;
            case 'n': m_scratch.push_back('\n'); break;
            case 'r': m_scratch.push_back('\r'); break;
            case 't': m_scratch.push_back('\t'); break;
            case 'u': {
                char32_t code = hex4();
                if (code >= 0xDC00 && code <= 0xDFFF)
                    throw NotRead{};  // a low surrogate alone
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                        throw NotRead{};
                    m_p += 2;
                    const char32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        throw NotRead{};
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(code);
                break;
            }
            default:
                throw NotRead{};
            }
        }
    }

    char32_t hex4()
    {
        if (m_end - m_p < 4)
            throw NotRead{};
        char32_t code = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = hexValue(m_p[k]);
            if (h < 0)
                throw NotRead{};
            code = code * 16 + char32_t(h);
        }
        m_p += 4;
        return code;
    }

    void appendUtf8(char32_t code)
    {
        if (code < 0x80) {
            m_scratch.push_back(char(code));
        } else if (code < 0x800) {
            m_scratch.push_back(char(0xC0 | (code >> 6)));
            m_scratch.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            m_scratch.push_back(char(0xE0 | (code >> 12)));
            m_scratch.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            m_scratch.push_back(char(0x80 | (code & 0x3F)));
        } else {
            m_scratch.push_back(char(0xF0 | (code >> 18)));
            m_scratch.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            m_scratch.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            m_scratch.push_back(char(0x80 | (code & 0x3F)));
        }
    }

    // A well-formed UTF-8 sequence of two to four bytes (no overlong form, no surrogate, nothing
    // beyond U+10FFFF), taken.
    void utf8Sequence()
    {
        const auto b0 = static_cast<unsigned char>(m_p[0]);
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            more = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            more = 2;
            if (b0 == 0xE0)
                low = 0xA0;
            else if (b0 == 0xED)
                high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            more = 3;
            if (b0 == 0xF0)
                low = 0x90;
            else if (b0 == 0xF4)
                high = 0x8F;
        } else {
            throw NotRead{};
        }
        if (m_end - m_p <= more)
            throw NotRead{};
        const auto b1 = static_cast<unsigned char>(m_p[1]);
        if (b1 < low || b1 > high)
            throw NotRead{};
        for (int k = 2; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(m_p[k]);
            if (b < 0x80 || b > 0xBF)
                throw NotRead{};
        }
        m_p += more + 1;
    }

    void literal(std::string_view word)
    {
        if (std::size_t(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            throw NotRead{};
        m_p += word.size();
    }

    // A number as the JSON tree keeps it: an integer in int64, else in uint64, else a real; a
    // real that does not fit a double is no JSON the tree takes.
    void number(std::uint32_t index)
    {
        const char *start = m_p;
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end)
            throw NotRead{};
        std::uint64_t whole = 0;  // the integer part's value while it has at most 18 digits
        const char *digits = m_p;
        if (*m_p == '0') {
            ++m_p;
        } else if (*m_p >= '1' && *m_p <= '9') {
            const char *p = m_p;  // kept out of the member while the digits go by
            while (p != m_end && isDigit(*p))
                whole = whole * 10 + std::uint64_t(*p++ - '0');
            m_p = p;
        } else {
            throw NotRead{};
        }
        if (m_p - digits <= 18 && (m_p == m_end || (*m_p != '.' && *m_p != 'e' && *m_p != 'E'))) {
            // The usual integer: no need to read its digits again.
            Node &node = nodes[index];
            node.i = *start == '-' ? -std::int64_t(whole) : std::int64_t(whole);
            node.kind = JsonKind::integer;
            return;
        }
        bool integral = true;
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                throw NotRead{};
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
            integral = false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                throw NotRead{};
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
            integral = false;
        }
        Node &node = nodes[index];
        if (integral) {
            if (std::from_chars(start, m_p, node.i).ec == std::errc()) {
                node.kind = JsonKind::integer;
                return;
            }
            if (*start != '-' && std::from_chars(start, m_p, node.u).ec == std::errc()) {
                node.kind = JsonKind::unsignedInteger;
                return;
            }
        }
        const auto read = std::from_chars(start, m_p, node.d);
        if (read.ec == std::errc::result_out_of_range) {
            // Too small rounds to zero; too large is no number the tree takes.
            node.d = std::strtod(std::string(start, m_p).c_str(), nullptr);
            if (!std::isfinite(node.d))
                throw NotRead{};
        } else if (read.ec != std::errc()) {
            throw NotRead{};
        }
        node.kind = JsonKind::real;
    }

    struct KeySlot {
        std::uint32_t hash = 0;
        std::uint32_t node = 0;  // 0: empty (the object itself is never its own member)
    };
    static constexpr std::size_t keyIndexSize = 64;

    const char *m_base;
    const char *m_p;
    const char *m_end;
    std::string m_scratch;
    mutable SharedTexts m_texts;
    std::array<KeySlot, keyIndexSize> m_keyIndex{};
    bool m_indexed = false;
    // The keys of the last entry indexed in full, in order, and the slot each took.
    struct ShapeKey {
        Span key;
        std::uint32_t slot = 0;
    };
    std::vector<ShapeKey> m_shape;
    bool m_shapeKnown = false;
};

// The view of a value in the reader's current tree (JsonRules.h).
class NodeRef {
public:
    // Small records are read many times per dish here: their reading is inlined (PosItemRead.h).
    static constexpr bool inlineSmallRecords = true;

    NodeRef(const TextReader &reader, std::uint32_t index) : m_reader(&reader), m_index(index) {}

    JsonKind kind() const { return node().kind; }
    bool boolean() const { return node().boolean; }
    std::int64_t int64() const { return node().i; }
    std::uint64_t uint64() const { return node().u; }
    double real() const { return node().d; }
    std::string_view string() const { return m_reader->view(node().text); }
    QString qstring() const { return m_reader->text(node().text, node().ascii); }
    // The image-address rule (ImageAddress.h) straight from the bytes of the usual photo path:
    // printable ASCII that needs no cleaning, on no development host. Anything else takes the
    // rule's own way.
    std::optional<QString> imageAddress(const QString &origin) const
    {
        if (kind() == JsonKind::string) {
            const std::string_view s = string();
            if (!s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
                    return c > ' ' && c < 0x7F && c != '\\' && c != '"' && c != '\'';
                })) {
                const auto has = [s](std::string_view part) { return s.find(part) != std::string_view::npos; };
                if (s.size() >= 4) {
                    const std::string_view end = s.substr(s.size() - 4);
                    if (end[0] == '.' && (end[1] | 0x20) == 's' && (end[2] | 0x20) == 'v' && (end[3] | 0x20) == 'g')
                        return std::nullopt;
                }
                if (has("food.svg"))
                    return std::nullopt;
                if (!has("localhost") && !has("127.0.0.1") && !has(quenmora::images::placeholderDevHost)) {
                    if (s.starts_with("http"))
                        return joined({}, {}, s);
                    if (s.front() == '/')
                        return joined(origin, {}, s);
                    if (s.starts_with("user-uploads"))
                        return joined(origin, u"/", s);
                    return joined(origin, u"/user-uploads/item/", s);
                }
            }
        }
        return quenmora::images::posImageAddress(quenmora::wire::rules::textForm(*this), origin);
    }
    // The last value of a repeated key, as the JSON tree keeps it.
    [[gnu::always_inline]] std::optional<NodeRef> member(std::string_view key) const
    {
        if (m_index == 0) {
            const std::int64_t at = m_reader->indexedMember(key, hashOfText(key));
            if (at > 0)
                return NodeRef(*m_reader, std::uint32_t(at));
            if (at == 0)
                return std::nullopt;
        }
        std::uint32_t found = 0;  // never the object itself
        forEachIndex([&](std::uint32_t i) {
            const Node &n = m_reader->nodes[i];
            if (n.key.length == key.size() && sameText(m_reader->view(n.key), key))
                found = i;
        });
        if (found == 0)
            return std::nullopt;
        return NodeRef(*m_reader, found);
    }
    template <class F>
    [[gnu::always_inline]] void forEach(F f) const
    {
        forEachIndex([&](std::uint32_t i) { f(NodeRef(*m_reader, i)); });
    }
    std::size_t size() const
    {
        std::size_t n = 0;
        forEachIndex([&](std::uint32_t) { ++n; });
        return n;
    }
    // Rare (a list or an object read as text, an error message): the tree's own text of the value.
    std::string dump() const { return tree().dump(); }

private:
    const Node &node() const { return m_reader->nodes[m_index]; }

    // origin, then middle, then the ASCII path, as one text.
    QString joined(QStringView origin, QStringView middle, std::string_view path) const
    {
        QString out(origin.size() + middle.size() + qsizetype(path.size()), Qt::Uninitialized);
        char16_t *at = reinterpret_cast<char16_t *>(out.data());
        at = std::copy(origin.utf16(), origin.utf16() + origin.size(), at);
        at = std::copy(middle.utf16(), middle.utf16() + middle.size(), at);
        std::copy(path.begin(), path.end(), at);
        return out;
    }

    template <class F>
    [[gnu::always_inline]] void forEachIndex(F f) const
    {
        const Node &n = node();
        if (n.kind != JsonKind::list && n.kind != JsonKind::object)
            return;
        for (std::uint32_t i = m_index + 1; i < n.end; i = m_reader->nodes[i].end)
            f(i);
    }

    Json tree() const
    {
        switch (kind()) {
        case JsonKind::list: {
            Json out = Json::array();
            forEach([&](const NodeRef &v) { out.push_back(v.tree()); });
            return out;
        }
        case JsonKind::object: {
            Json out = Json::object();
            forEachIndex([&](std::uint32_t i) {
                out[std::string(m_reader->view(m_reader->nodes[i].key))] = NodeRef(*m_reader, i).tree();
            });
            return out;
        }
        case JsonKind::integer:
            return Json(int64());
        case JsonKind::unsignedInteger:
            return Json(uint64());
        case JsonKind::real:
            return Json(real());
        case JsonKind::string:
            return Json(std::string(string()));
        case JsonKind::boolean:
            return Json(boolean());
        case JsonKind::null:
            break;
        }
        return Json(nullptr);
    }

    const TextReader *m_reader;
    std::uint32_t m_index;
};

// Id lists (menus, taxes) repeat from dish to dish: the records read share them.
void shareIdLists(PosItem &item, SharedIdLists &idLists)
{
    idLists.share(item.menuIds);
    idLists.share(item.taxIds);
}

// The records of an answer's list, kept as they are read.
struct RecordSink {
    QList<PosItem> items;
    void read(const NodeRef &entry, const QString &photoOrigin, SharedIdLists &idLists)
    {
        PosItem &item = items.emplaceBack(quenmora::posread::item(entry, photoOrigin));
        shareIdLists(item, idLists);
    }
    QList<PosItem> take() { return std::move(items); }
};

// The records of an answer's list, each converted into its menu item as soon as it is read. The
// record is read into the same place each time: its lists keep their room from dish to dish, the
// id lists too (the menu item gets the shared copy).
struct MenuItemSink {
    PosMenuItemsBuilder builder;
    PosItem scratch;
    QList<qint64> menuIds;
    QList<qint64> taxIds;
    void read(const NodeRef &entry, const QString &photoOrigin, SharedIdLists &idLists)
    {
        scratch.menuIds.swap(menuIds);
        scratch.taxIds.swap(taxIds);
        quenmora::posread::itemInto(scratch, entry, photoOrigin);
        scratch.menuIds.swap(menuIds);
        scratch.taxIds.swap(taxIds);
        scratch.menuIds = idLists.shared(menuIds);
        scratch.taxIds = idLists.shared(taxIds);
        builder.append(std::move(scratch));
    }
    PosMenuItems take() { return builder.take(); }
};

// One of the keys an answer's items may come under, as its last occurrence left it.
template <class Sink>
struct ItemList {
    JsonKind kind = JsonKind::null;  // absent counts as null
    std::size_t entries = 0;
    std::optional<Sink> sink;  // made when the key's value is a list
    std::exception_ptr error;  // thrown only when this list is the one read

    // The key again: its last value stands.
    void start(JsonKind k)
    {
        kind = k;
        entries = 0;
        sink.reset();
        error = nullptr;
    }
};

// The entries of a list whose '[' is next, each read into a record.
template <class Sink>
void readEntries(TextReader &reader, ItemList<Sink> &list, const QString &photoOrigin)
{
    SharedIdLists idLists;
    Sink &sink = list.sink.emplace();
    reader.expect('[');
    if (reader.peek() == ']') {
        reader.expect(']');
        return;
    }
    for (;;) {
        reader.clearTree();
        reader.value(2);
        reader.indexFirstObject();
        ++list.entries;
        if (!list.error) {
            const NodeRef entry(reader, 0);
            try {
                if (entry.kind() != JsonKind::object)
                    throw ParseError("list entry is not an object: " + entry.dump());
                sink.read(entry, photoOrigin, idLists);
            } catch (const ParseError &) {
                list.error = std::current_exception();
                list.sink.reset();
            }
        }
        const char next = reader.peek();
        reader.expect(next == ']' ? ']' : ',');
        if (next == ']')
            return;
    }
}

template <class Sink>
std::optional<PosItemsAnswerOf<decltype(std::declval<Sink>().take())>> readAnswer(std::string_view text,
                                                                                  const QString &photoOrigin)
{
    static constexpr std::string_view listKeys[] = {"menu_items", "items", "data"};
    if (text.size() >= readLength)
        return std::nullopt;
    TextReader reader(text);
    ItemList<Sink> lists[std::size(listKeys)];
    bool statusTrue = false;
    try {
        reader.expect('{');
        if (reader.peek() == '}') {
            reader.expect('}');
        } else {
            for (;;) {
                if (reader.peek() != '"')
                    throw NotRead{};
                reader.clearTree();
                const std::string key(reader.view(reader.string()));
                reader.expect(':');
                ItemList<Sink> *list = nullptr;
                for (std::size_t k = 0; k < std::size(listKeys); ++k) {
                    if (key == listKeys[k])
                        list = &lists[k];
                }
                if (list && reader.peek() == '[') {
                    list->start(JsonKind::list);
                    readEntries(reader, *list, photoOrigin);
                } else if (list || key == "status") {
                    reader.clearTree();
                    reader.value(1);
                    const Node &v = reader.nodes.front();
                    if (list)
                        list->start(v.kind);
                    else
                        statusTrue = v.kind == JsonKind::boolean && v.boolean;
                } else {
                    reader.skipValue(1);
                }
                const char next = reader.peek();
                reader.expect(next == '}' ? '}' : ',');
                if (next == '}')
                    break;
            }
        }
        reader.skipSpace();
        if (!reader.atEnd())
            throw NotRead{};
    } catch (const NotRead &) {
        return std::nullopt;
    }

    PosItemsAnswerOf<decltype(std::declval<Sink>().take())> out;
    out.statusTrue = statusTrue;
    if (!out.statusTrue)
        return out;
    for (ItemList<Sink> &list : lists) {
        if (list.kind == JsonKind::null)
            continue;  // absent or null: the next key
        if (list.kind != JsonKind::list || list.entries == 0)
            return out;
        if (list.error)
            std::rethrow_exception(list.error);
        out.items = list.sink->take();
        return out;
    }
    return out;
}

}  // namespace

std::optional<PosItemsAnswer> PosItem::readItemsAnswer(std::string_view text, const QString &photoOrigin)
{
    return readAnswer<RecordSink>(text, photoOrigin);
}

std::optional<PosItemsAnswerOf<PosMenuItems>> PosItem::readMenuItemsAnswer(std::string_view text,
                                                                           const QString &photoOrigin)
{
    return readAnswer<MenuItemSink>(text, photoOrigin);
}
