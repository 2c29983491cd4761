#include "Utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>
#include <mutex>

namespace qb::utf8 {

namespace {

// Length of the well-formed sequence at `i`, or 0 when the bytes there are ill-formed.
std::size_t sequence(std::string_view s, std::size_t i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return 1;
    auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        if (i + k >= s.size())
            return false;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return b >= lo && b <= hi;
    };
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        const unsigned char hi = b0 == 0xED ? 0x9F : 0xBF; // no surrogates
        return cont(1, lo, hi) && cont(2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

} // namespace

bool valid(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = sequence(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string repaired(std::string_view text)
{
    if (valid(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = sequence(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t length(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string cut(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count)
                return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

namespace {

// The code point at `i` of valid text, and its length in bytes.
char32_t decode(std::string_view s, std::size_t i, std::size_t& n)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    n = sequence(s, i);
    if (n <= 1)
        return n == 1 ? b0 : U'\uFFFD';
    char32_t c = b0 & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

void encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isSpace(char32_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Characters that show nothing: soft hyphen, joiners, direction marks, word joiner, byte order mark.
bool isInvisible(char32_t c)
{
    return c == 0xAD || c == 0x034F || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// Lower case of the Latin, Greek and Cyrillic capitals (the scripts of names on a staff list).
char32_t folded(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A: capitals at even code points, except for the run U+0139 to U+0148 and
    // U+0179 to U+017E, where they are odd.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178) {
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((c % 2 == 1) == oddCapitals)
            return c + 1;
    }
    return c;
}

} // namespace

std::string nameKey(std::string_view text)
{
    const std::string checked = repaired(text);
    std::string out;
    bool gap = false;
    for (std::size_t i = 0, n = 0; i < checked.size(); i += n) {
        const char32_t c = decode(checked, i, n);
        if (isInvisible(c))
            continue;
        if (isSpace(c)) {
            gap = !out.empty();
            continue;
        }
        if (gap)
            out += ' ';
        gap = false;
        encode(folded(c), out);
    }
    return out;
}

} // namespace qb::utf8

// ---- Names that look alike --------------------------------------------------------------------

namespace qb::utf8 {

namespace {

// The text without accents, its letters in one case. A mark is an accent on a letter of the
// Latin, Greek or Cyrillic script ("é", "ї"); in other scripts marks are part of what is written
// (Devanagari's vowel signs: "काका" and "कुक" are two names), and stay.
icu::UnicodeString withoutMarks(const icu::UnicodeString& text, UErrorCode& status)
{
    const icu::Normalizer2* folded = icu::Normalizer2::getNFKCCasefoldInstance(status);
    const icu::Normalizer2* decomposed = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString parts = decomposed->normalize(folded->normalize(text, status), status);
    icu::UnicodeString out;
    bool accentsDrop = true;
    for (int32_t i = 0; i < parts.length();) {
        const UChar32 c = parts.char32At(i);
        i += U16_LENGTH(c);
        const auto type = static_cast<UCharCategory>(u_charType(c));
        if (type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK && type != U_COMBINING_SPACING_MARK) {
            UErrorCode scriptStatus = U_ZERO_ERROR;
            const UScriptCode script = uscript_getScript(c, &scriptStatus);
            accentsDrop = U_FAILURE(scriptStatus) || script == USCRIPT_LATIN || script == USCRIPT_GREEK
                || script == USCRIPT_CYRILLIC || script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
            out.append(c);
        } else if (!accentsDrop) {
            out.append(c);
        }
    }
    return out;
}

} // namespace

std::string lookalikeKey(std::string_view text)
{
    const icu::UnicodeString name = icu::UnicodeString::fromUTF8(nameKey(text));
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString key = withoutMarks(name, status);
    // The letters of other scripts that look like these (a Cyrillic "а" like a Latin "a"): the
    // checker's skeleton, folded once more (a skeleton may bring marks and capitals of its own).
    static std::mutex guard;
    static const std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> checker(
        [] {
            UErrorCode opened = U_ZERO_ERROR;
            USpoofChecker* made = uspoof_open(&opened);
            return U_SUCCESS(opened) ? made : nullptr;
        }(),
        uspoof_close);
    if (U_SUCCESS(status) && checker) {
        icu::UnicodeString skeleton;
        {
            std::lock_guard lock(guard);
            uspoof_getSkeletonUnicodeString(checker.get(), 0, key, skeleton, &status);
        }
        if (U_SUCCESS(status))
            key = withoutMarks(skeleton, status);
    }
    std::string out;
    if (U_FAILURE(status))
        return nameKey(text);
    key.toUTF8String(out);
    return out;
}

std::string wordsKey(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* folded = icu::Normalizer2::getNFKCCasefoldInstance(status);
    const icu::UnicodeString name = icu::UnicodeString::fromUTF8(repaired(text));
    const icu::UnicodeString words = U_SUCCESS(status) ? folded->normalize(name, status) : name;
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString out;
    bool gap = false;
    bool inWord = false;
    for (int32_t i = 0; i < words.length();) {
        const UChar32 c = words.char32At(i);
        i += U16_LENGTH(c);
        const int32_t mask = U_GET_GC_MASK(c);
        // A mark belongs to the letter before it (a vowel sign of Devanagari, an accent).
        const bool mark = (mask & U_GC_M_MASK) != 0;
        if ((mask & (U_GC_L_MASK | U_GC_ND_MASK)) != 0 || (mark && inWord)) {
            if (gap && !out.isEmpty())
                out.append(static_cast<UChar>('_'));
            gap = false;
            inWord = true;
            out.append(c);
        } else {
            gap = true;
            inWord = false;
        }
    }
    std::string bytes;
    out.toUTF8String(bytes);
    return bytes;
}

} // namespace qb::utf8
