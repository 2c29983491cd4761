#pragma once
// UTF-8 text: checking, repairing, counting and cutting by characters (code points).
#include <cstddef>
#include <string>
#include <string_view>

namespace qb::utf8 {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool valid(std::string_view text);
// The text with every ill-formed sequence replaced by U+FFFD; valid text comes back unchanged.
std::string repaired(std::string_view text);
// Number of characters (code points) of valid text.
std::size_t length(std::string_view text);
// The first `count` characters of valid text (never a part of one).
std::string cut(std::string_view text, std::size_t count);
// A name as people read it, for telling two names apart: every kind of space (the no-break
// space too) as one plain space, invisible joiners and marks dropped, no space at either end,
// and letters in one case. Names with the same key look alike.
std::string nameKey(std::string_view text);
// A name as people tell it from others: its nameKey, in Unicode's compatibility form (a
// full-width "Ａ" is an "A"), without accents and marks, and with the letters of other scripts
// that look like Latin ones (a Cyrillic "А", a Greek "Α") read as those. Names with the same key
// read alike.
std::string lookalikeKey(std::string_view text);
// The words of a name as one identifier: its letters (of any script, with their marks) and
// digits in Unicode's compatibility form and one case, each run of anything else as one "_",
// none at either end. "Branch Head 2" gives "branch_head_2", "प्रबंधक 2" gives "प्रबंधक_2", a
// full-width "Ｍａｎａｇｅｒ" gives "manager"; a name without a letter or digit gives "".
std::string wordsKey(std::string_view text);

} // namespace qb::utf8
