/*
 * Tells whether a status word carries a given meaning, using one table per kind of record and one
 * lookup shared by the four public functions. The same word can mean different things by table:
 * "completed" is a state of its own for an order but means paid for a payment. A word found in no
 * matching row gives false.
 */
#include "restaurant/models/StatusWords.h"

#include <cstddef>

namespace quenmora::words {

namespace {

// Rows with fewer than five words leave the rest null, which saysIn skips. Two rows already use
// all five, so a sixth word there needs a larger array.
struct WordEntry {
    Says says;
    const char *words[5];  // the unused ones null
};

template <std::size_t N>
bool saysIn(const WordEntry (&table)[N], QStringView word, Says says)
{
    const QStringView trimmed = word.trimmed();
    for (const WordEntry &e : table) {
        if (e.says != says)
            continue;
        for (const char *w : e.words) {
            if (w && trimmed.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// Meanings do not imply one another unless a word is listed under both: "paid" is not completed
// here.
constexpr WordEntry orderWords[] = {
    {Says::draft, {"draft"}},
    {Says::placed, {"placed"}},
    {Says::confirmed, {"confirmed"}},
    {Says::kitchen, {"kot", "in_kitchen", "cooking", "preparing"}},
    {Says::ready, {"food_ready", "ready"}},
    {Says::served, {"served", "delivered", "billed"}},
    {Says::delivered, {"delivered"}},
    {Says::billed, {"billed"}},
    {Says::completed, {"completed"}},
    {Says::paid, {"paid"}},
    {Says::cancelled, {"cancelled", "canceled"}},
};

// A meaning without a row, such as Says::paid, is false for every ticket word.
constexpr WordEntry ticketWords[] = {
    {Says::preparing, {"in_kitchen", "cooking", "preparing"}},
    {Says::ready, {"food_ready", "ready"}},
    {Says::served, {"served", "delivered"}},
    {Says::cancelled, {"cancelled", "canceled"}},
};

constexpr WordEntry lineWords[] = {
    {Says::cooked, {"food_ready", "ready", "served", "delivered", "cooked"}},
    {Says::cancelled, {"cancelled", "canceled", "void", "voided"}},
};

constexpr WordEntry paymentWords[] = {
    {Says::paid, {"paid", "1", "completed", "settled", "success"}},
    {Says::due, {"due"}},
};

}  // namespace

bool order(QStringView word, Says says) { return saysIn(orderWords, word, says); }
bool ticket(QStringView word, Says says) { return saysIn(ticketWords, word, says); }
bool line(QStringView word, Says says) { return saysIn(lineWords, word, says); }
bool payment(QStringView word, Says says) { return saysIn(paymentWords, word, says); }

}  // namespace quenmora::words
