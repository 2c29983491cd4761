// Kitchen tickets: today's tickets merged per order, and the kitchen's actions on a ticket
// (advance, cancel, remove a line, note, cooked mark).
#include "restaurant/controllers/kitchen/KitchenDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/kitchen/TicketLines.h"
#include "restaurant/controllers/kitchen/KitchenStages.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/StatusWords.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>

using namespace quenmora::controller;
using quenmora::wire::parseIntegerText;
using quenmora::wire::present;

// ---- Merging the tickets of one order ----------------------------------------------------------

namespace {

// "KOT #12" gives "12".
QString bareNumber(QString number)
{
    // The longer form goes first: taking "KOT" out first would leave "#12" of "KOT #12".
    return number.remove(QStringLiteral("KOT #")).remove(QStringLiteral("KOT")).trimmed();
}

// Both "12 / 13" and "12/13" give "12" and "13". Empty pieces are dropped, so an empty text gives
// an empty list.
QStringList numbersOf(const QString &joined)
{
    static const QRegularExpression slash(QStringLiteral("\\s*/\\s*"));
    QStringList out;
    for (const QString &n : joined.split(slash)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

// The stage of each ticket of a card, by server id: a single ticket's own.
QMap<qint64, KotStatus> ticketStagesOf(const RestaurantKOT &card)
{
    if (!card.ticketStages.isEmpty())
        return card.ticketStages;
    // A ticket without a stage map gets one with a single entry. An id that does not read as an
    // integer of at least 1 gives an empty map.
    QMap<qint64, KotStatus> stages;
    if (const qint64 id = parseIntegerText(card.id).value_or(0); id >= 1)
        stages.insert(id, card.status);
    return stages;
}

// Merges the later ticket i into the card e. The result starts as a copy of e and keeps its id,
// which is the id the ticket actions look the card up by; i adds its lines, stages, ids and number
// and fills the fields e lacks.
RestaurantKOT mergedTicket(const RestaurantKOT &e, const RestaurantKOT &i)
{
    RestaurantKOT m = e;
    m.items = joinTicketLines(e.items, i.items, AddedUnits::asTheyAre);

    // The card stands where its least advanced ticket stands: the kitchen still has that work.
    if (quenmora::kitchen::stageRank(i.status) < quenmora::kitchen::stageRank(e.status)) {
        m.status = i.status;
        m.statusText = i.statusText;
    }
    // Read from e and not from m, whose status may have been lowered just above: with e ready and
    // i preparing, m would record e's own ticket as preparing too.
    m.ticketStages = ticketStagesOf(e);
    const QMap<qint64, KotStatus> later = ticketStagesOf(i);
    // A ticket id found in both keeps the stage that e has for it.
    for (auto it = later.cbegin(); it != later.cend(); ++it) {
        if (!m.ticketStages.contains(it.key()))
            m.ticketStages.insert(it.key(), it.value());
    }

    const QString bi = bareNumber(i.kotNumber);
    const QString be = bareNumber(e.kotNumber);
    const auto joined = [](const std::optional<QString> &all) { return all && all->contains(QLatin1Char('/')); };
    if (joined(i.allKotNumbers)) {
        m.kotNumber = i.displayKotNumber();
        m.allKotNumbers = i.allKotNumbers;
    } else if (joined(e.allKotNumbers)) {
        // The earlier card already lists several numbers; the later ticket's number joins the
        // list when it is not in it yet, so that no ticket of the order disappears from the card.
        QString all = *e.allKotNumbers;
        // With "12 / 13" on the card, a ticket 14 makes it "12 / 13 / 14", while a ticket 13
        // leaves it as it is.
        const QStringList listed = numbersOf(all);
        for (const QString &n : numbersOf(bi)) {
            if (!listed.contains(n))
                all += QStringLiteral(" / ") + n;
        }
        m.allKotNumbers = all;
        m.kotNumber = m.displayKotNumber();
    } else if (!bi.isEmpty() && numbersOf(be).contains(bi)) {
        // The card shows this number already, so kotNumber stays and the list of numbers is taken
        // from whichever of the two has one.
        m.allKotNumbers = e.allKotNumbers ? e.allKotNumbers : i.allKotNumbers;
    } else if (!bi.isEmpty()) {
        // "KOT #12" and "KOT #13" give the number "KOT #12 / 13" and the list "12 / 13". The slash
        // in that list sends the order's third ticket to the branch above that extends it.
        m.kotNumber = e.kotNumber + QStringLiteral(" / ") + bi;
        m.allKotNumbers = be.isEmpty() ? bi : be + QStringLiteral(" / ") + bi;
    } else {
        m.allKotNumbers = e.allKotNumbers ? e.allKotNumbers : i.allKotNumbers;
    }

    // The two tickets' own ids come first, then those each already carried, without repeats.
    // stepTickets falls back on this list for a card that has no stage map.
    QList<qint64> ids;
    const auto add = [&ids](qint64 id) {
        if (!ids.contains(id))
            ids.append(id);
    };
    if (const qint64 id = parseIntegerText(e.id).value_or(0); id >= 1)
        add(id);
    if (const qint64 id = parseIntegerText(i.id).value_or(0); id >= 1)
        add(id);
    for (qint64 id : e.itemIds)
        add(id);
    for (qint64 id : i.itemIds)
        add(id);
    m.itemIds = ids;

    // The order id matters beyond display: advanceKotStatus finds and updates the order by it, so
    // a card whose first ticket had none gains it from a later ticket.
    if (!m.orderId)
        m.orderId = i.orderId;
    if (!m.waiterName)
        m.waiterName = i.waiterName;
    if (!m.customerName)
        m.customerName = i.customerName;
    if (!m.areaName)
        m.areaName = i.areaName;
    if (m.tableCode.isEmpty())
        m.tableCode = i.tableCode;
    return m;
}

// The cards the board shows: the tickets of one order (and one cancelled state) merged into the
// first of them, a card answering to the keys of every ticket in it. Merged before the board
// chooses, so that a card keeps every line of its order until each of its tickets is done.
QList<RestaurantKOT> kitchenCards(const QList<RestaurantKOT> &tickets)
{
    QList<RestaurantKOT> cards;
    // Runs parallel to cards: both lists are appended to together, and the same index means the
    // same card.
    QList<OrderKeys> cardKeys;
    for (const RestaurantKOT &ticket : tickets) {
        const OrderKeys keys(ticket);
        const bool cancelled = ticket.status == KotStatus::cancelled;
        qsizetype at = -1;
        for (qsizetype c = 0; c < cards.size(); ++c) {
            // Cancelled tickets gather on a card of their own. An order with tickets at preparing,
            // cancelled and ready gives two cards: the first and third merged at preparing, and
            // the cancelled one alone. Without this test a cancelled ticket's lines would mix with
            // those still to be cooked.
            if ((cards.at(c).status == KotStatus::cancelled) == cancelled && cardKeys.at(c).sameOrderAs(keys)) {
                at = c;
                break;
            }
        }
        if (at < 0) {
            cards.append(ticket);
            cardKeys.append(keys);
        } else {
            cards[at] = mergedTicket(cards.at(at), ticket);
            // From here on a ticket that matches only the keys of the one just merged finds this
            // card as well, instead of opening a second card for the same order.
            cardKeys[at].unite(keys);
        }
    }
    return quenmora::kitchen::kitchenBoardTickets(std::move(cards));
}

}  // namespace

// Marks the ticket as being written from its start to its end (the scope of the write).
class KitchenDomain::TicketWrite {
public:
    TicketWrite(KitchenDomain &kitchen, QString ticketId) : m_kitchen(&kitchen), m_id(std::move(ticketId))
    {
        // A count and not a flag, because writes of different kinds can overlap on one ticket,
        // such as a cancel and a line removal, which are claimed under different names. The ticket
        // counts as being written until the last of them ends.
        ++m_kitchen->m_ticketWriting[m_id];
    }
    // The write may end after the controller went (its answer came late): nothing to note then.
    ~TicketWrite()
    {
        if (!m_kitchen)
            return;
        // The entry must go at zero, since fetchKots asks whether the key is there and not how
        // high its count is.
        if (--m_kitchen->m_ticketWriting[m_id] <= 0)
            m_kitchen->m_ticketWriting.remove(m_id);
        // Each finished write takes the next turn number, whether it succeeded or not. fetchKots
        // compares this number with the turn at which its load was asked.
        m_kitchen->m_ticketWritten.insert(m_id, ++m_kitchen->m_writeTurn);
    }
    // A copy would count the ticket down twice for one count up, and so end the mark while the
    // write still runs.
    TicketWrite(const TicketWrite &) = delete;
    TicketWrite &operator=(const TicketWrite &) = delete;

private:
    QPointer<KitchenDomain> m_kitchen;
    QString m_id;
};

KitchenDomain::KitchenDomain(Neighbours neighbours, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_neighbours(std::move(neighbours))
{
    // pendingKotsCount is computed from the list on each call, so its change signal follows any
    // change of the model.
    connect(m_kots.model(), &RestaurantListModel::changed, this, &KitchenDomain::pendingKotsCountChanged);
}

KitchenDomain::~KitchenDomain() = default;

void KitchenDomain::clearSessionState()
{
    // m_ticketWriting and m_writeTurn are left alone. Writes still under way count their ticket
    // down when they end, and a turn set back to zero would rank below the turns that running
    // loads have already captured.
    m_kots.clear();
    m_ticketWritten.clear();
    setKotsLoad({});
}

void KitchenDomain::resetBusyFlags() { setIsKotsLoading(false); }

void KitchenDomain::clearLoadedData() { m_kots.clear(); }

int KitchenDomain::pendingKotsCount() const
{
    int n = 0;
    for (const RestaurantKOT &k : m_kots) {
        if (k.status != KotStatus::served)
            ++n;
    }
    return n;
}

// Marks the order's tickets as completed on this client without asking the server, then filters
// the board again: a served ticket of the order leaves, one still preparing stays. When no ticket
// changes, as on a second call for the same order, the list is not replaced.
void KitchenDomain::settleOrderTickets(const OrderKeys &order)
{
    QList<RestaurantKOT> tickets = m_kots.items();
    bool changed = false;
    for (RestaurantKOT &t : tickets) {
        if (t.orderStatus != OrderStatus::completed && order.sameOrderAs(OrderKeys(t))) {
            t.orderStatus = OrderStatus::completed;
            changed = true;
        }
    }
    if (changed)
        m_kots.replace(quenmora::kitchen::kitchenBoardTickets(std::move(tickets)));
}

QCoro::Task<> KitchenDomain::fetchKots(bool showLoading)
{
    Load load{.name = "fetchKots",
              .registration = Registration::clientOnly,
              .showLoading = showLoading,
              .exceptionLog = QStringLiteral("❌ [KOT API ERROR] fetchKots: ")};
    // A silent load, such as the one after a failed stage step, gets no busy callback and so
    // leaves the loading flag as it is.
    if (showLoading)
        load.busy = [this](bool on) { setIsKotsLoading(on); };
    Request request = [](RestaurantApiService &api) { return api.getKots(); };
    load.onException = [this](const QString &) { setKotsReachable(false); };
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return kotsLoad(); },
                                .set = [this](const ListLoad &l) { setKotsLoad(l); },
                                .failureText = QStringLiteral("Failed to load the kitchen tickets")};
    // m_writeTurn is captured here, before the request goes out. Captured inside the lambda's body
    // it would be the turn at the time of the answer, and writes that ended during the load would
    // go unnoticed.
    Take take = [this, asked = m_writeTurn](const Json &reply) {
        const Json *list = present(reply, "kots");
        const bool answered = passes(reply, SuccessTest::status) && list && list->is_array();
        setKotsReachable(answered);
        // An answer without a "kots" array marks the tickets as not reachable and leaves the board
        // as it was. An empty array is a valid answer and empties the board.
        if (!answered)
            return false;
        QList<RestaurantKOT> tickets;
        for (const Json &entry : *list) {
            if (!entry.is_object())
                continue;
            // Each entry is read on its own, so one that cannot be parsed is logged and left out
            // while the rest of the list still shows.
            try {
                tickets.append(RestaurantKOT::fromJson(entry));
            } catch (...) {
                logLine(QStringLiteral("❌ [KOT API ERROR] Failed to parse a KOT item: ")
                        + errorText(std::current_exception()));
                if (quenmora::api::log::bodiesLogged())
                    logLine(QStringLiteral("KOT Data: ") + quenmora::wire::fromUtf8(entry.dump()));
            }
        }
        // Merged before the check below, which goes by card id: that of the first ticket in the
        // card.
        QList<RestaurantKOT> fresh = kitchenCards(tickets);
        // A ticket written while this list was on its way stays as the board holds it: the list
        // may have been read before the server took the write.
        QList<RestaurantKOT> shown;
        shown.reserve(fresh.size());
        for (RestaurantKOT &card : fresh) {
            // The server's card is taken when no write on it is running and its last write ended
            // by the time the load was asked. For a load asked at turn 7, a card last written at
            // turn 7 is taken from the list, and one written at turn 8 is not. A card without a
            // noted write counts as turn 0.
            if (!m_ticketWriting.contains(card.id) && m_ticketWritten.value(card.id, 0) <= asked) {
                shown.append(std::move(card));
                continue;
            }
            // When the board no longer holds the written card, nothing is shown for it: a ticket
            // whose last line was removed during the load does not come back through an older
            // list.
            const qsizetype own = m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == card.id; });
            if (own >= 0)
                shown.append(m_kots.at(own));
        }
        m_kots.replace(std::move(shown));
        return true;
    };
    co_await runListLoad(load, record, std::move(request), std::move(take));
}

// ---- Ticket actions ------------------------------------------------------------------------------

namespace {
// Shared by the claim in advanceKotStatus and the question in stageStepRunning. Under two
// different names the question would miss a running step.
const QString stageStepWrite = QStringLiteral("advanceKotStatus");
}  // namespace

bool KitchenDomain::stageStepRunning(const QString &ticketId) const { return WriteGate::running(stageStepWrite, ticketId); }

// Reads the stage of each single ticket, without merging them into cards, because a step is sent
// ticket by ticket. No value means that the list could not be read; an empty map means that it was
// read and held no usable ticket.
QCoro::Task<std::optional<QHash<qint64, KotStatus>>> KitchenDomain::_serverStages()
{
    Reply reply;
    try {
        reply = co_await RestaurantApiService::to().getKots();
    } catch (...) {
        co_return std::nullopt;
    }
    const Json *list = present(reply, "kots");
    if (!passes(reply, SuccessTest::status, reply.httpStatus()) || !list || !list->is_array())
        co_return std::nullopt;
    QHash<qint64, KotStatus> stages;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        try {
            const RestaurantKOT ticket = RestaurantKOT::fromJson(entry);
            if (const std::optional<qint64> id = parseIntegerText(ticket.id))
                stages.insert(*id, ticket.status);
        } catch (...) {
            // A ticket that does not read has no stage here.
        }
    }
    co_return stages;
}

namespace {

// The tickets a step moves: on a card of several, those at the card's stage (the least
// advanced); the others are further along already and stay where they are.
QList<qint64> stepTickets(const RestaurantKOT &card, const QString &ticketId)
{
    QList<qint64> ids;
    if (!card.ticketStages.isEmpty()) {
        // A card at preparing with the stages 12 ready, 13 preparing and 14 preparing gives 13 and
        // 14.
        for (auto it = card.ticketStages.cbegin(); it != card.ticketStages.cend(); ++it) {
            if (it.value() == card.status)
                ids.append(it.key());
        }
        return ids;
    }
    // Without a stage map the ticket's own id comes first, then the ids it carries, without
    // repeats. The result is empty for a ticket with no server id at all, and _sendStageStep then
    // has nothing to send.
    if (const qint64 own = parseIntegerText(ticketId).value_or(0); own >= 1)
        ids.append(own);
    for (qint64 id : card.itemIds) {
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

}  // namespace

// Sends the step for one ticket after another and sorts the answers into confirmed, refused and
// unknown; the unknown ones are settled by one read-back at the end. One confirmed ticket is
// enough for the whole step to count as accepted. The parameters are taken by value because the
// coroutine still uses them after it has been suspended.
QCoro::Task<KitchenDomain::StepAnswer> KitchenDomain::_sendStageStep(RestaurantKOT before, QList<qint64> serverIds,
                                                                     quenmora::kitchen::StageStep step)
{
    // With no server id there is nothing to confirm, so the step stands on this board alone.
    StepAnswer answer{.accepted = serverIds.isEmpty()};
    RestaurantApiService &api = RestaurantApiService::to();
    QList<qint64> lost;
    QString lostWhy;
    for (qint64 id : serverIds) {
        try {
            const Reply reply = co_await api.updateKotStatus(id, step.ticketWord);
            const quenmora::api::WriteOutcome outcome =
                quenmora::api::writeOutcomeOf(reply, RestaurantApiService::kotStatusAccepted(reply));
            if (outcome == quenmora::api::WriteOutcome::confirmed) {
                answer.accepted = true;
            } else if (outcome == quenmora::api::WriteOutcome::refused && reply.httpStatus() == 409) {
                // The server holds the ticket at another stage: this board is behind.
                answer.failure = before.kotNumber + QStringLiteral(": ")
                                 + refusalText(reply, Chain::message, QStringLiteral("the server holds another stage"))
                                 + QStringLiteral(" The board is read again.");
            } else if (outcome == quenmora::api::WriteOutcome::unknown) {
                lost.append(id);
                lostWhy = unconfirmedText(reply, reply.httpStatus());
            }
        } catch (...) {
            // An exception, like a refusal other than 409, sets no failure text. If nothing else
            // decides the step, advanceKotStatus undoes it with its general message and does not
            // read the board again. The loop goes on with the remaining tickets.
            logFailure("advanceKotStatus", errorText(std::current_exception()));
        }
    }
    if (lost.isEmpty())
        co_return answer;

    // A step whose answer confirmed nothing: the stage the server holds now says what it did.
    const std::optional<QHash<qint64, KotStatus>> now = co_await _serverStages();
    // For a lost step from preparing to ready, a ticket read back at ready makes the step
    // accepted, one still at preparing means nothing was recorded, and one at another stage, such
    // as served, leaves it unsure. A failed read-back is unsure from the start.
    bool unsure = !now;
    for (qint64 id : lost) {
        const KotStatus stage = now ? now->value(id, before.status) : before.status;
        if (now && stage == step.next)
            answer.accepted = true;
        else if (now && stage != before.status)
            unsure = true;
    }
    if (!answer.accepted && unsure)
        answer.failure = QStringLiteral("No confirmation from the server (") + lostWhy + QStringLiteral("), and ")
                         + before.kotNumber
                         + QStringLiteral(" could not be read back: it may have moved. The board is read again.");
    else if (!answer.accepted)
        answer.failure = QStringLiteral("Nothing was recorded for ") + before.kotNumber + QStringLiteral(": it is ")
                         + quenmora::kitchen::stageName(before.status) + QStringLiteral(" on the server (") + lostWhy
                         + QStringLiteral("). Tap again?");
    co_return answer;
}

void KitchenDomain::_undoStageStep(const QString &ticketId, const RestaurantKOT &before, KotStatus next,
                                   RecordList<RestaurantOrder> *orders, const std::optional<RestaurantOrder> &orderBefore,
                                   std::optional<OrderStatus> orderAfter)
{
    // Everything the step changed goes back, where nothing else changed it meanwhile.
    const qsizetype now = m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
    // The card goes back only while it still stands at the stage this step gave it. One that was
    // cancelled while the step waited stays cancelled.
    if (now >= 0 && m_kots.at(now).status == next) {
        RestaurantKOT restored = m_kots.at(now);
        restored.status = before.status;
        restored.statusText = before.statusText;
        restored.ticketStages = before.ticketStages;
        // Cooked marks go back by position, which holds only while the number of lines is the
        // same. After a line was removed meanwhile, the marks stay as they are.
        if (restored.items.size() == before.items.size()) {
            for (qsizetype i = 0; i < restored.items.size(); ++i)
                restored.items[i].isCooked = before.items.at(i).isCooked;
        }
        m_kots.update(now, std::move(restored));
    }
    // orderAfter is empty for the step from new to preparing, which changes no order status on
    // this client, so there is nothing to take back.
    if (orders && orderBefore && orderAfter) {
        // Looked up again by id, since the order list may have changed during the wait and the
        // earlier position may no longer fit.
        const qsizetype o = orders->indexWhere([&](const RestaurantOrder &x) { return x.id == orderBefore->id; });
        if (o >= 0 && orders->at(o).status == *orderAfter) {
            RestaurantOrder restored = orders->at(o);
            restored.status = orderBefore->status;
            orders->update(o, std::move(restored));
        }
    }
}

// Changes the card and the order's row first, then sends the step. If it is accepted, the order's
// status follows through _stepOrder; if not, _undoStageStep puts back what was changed. A missing
// ticket, a stage without a next step and a step already running all end quietly.
QCoro::Task<> KitchenDomain::advanceKotStatus(QString ticketId, std::optional<KotStatus> from)
{
    const qsizetype at = m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
    if (at < 0)
        co_return;
    // A copy, because the list changes below and during the waits, while the undo and the messages
    // need the ticket as it was.
    const RestaurantKOT before = m_kots.at(at);
    // The card changed stage since it was tapped: the tap was for the stage it had.
    if (from && *from != before.status)
        co_return;
    const std::optional<quenmora::kitchen::StageStep> step = quenmora::kitchen::nextStage(before.status);
    if (!step)
        co_return;
    const KotStatus next = step->next;
    // One step at a time for the ticket: a tap while a step waits for the server sends nothing,
    // so that each step starts from the stage the server confirmed.
    const WriteHold hold = WriteGate::claim(stageStepWrite, ticketId);
    // The hold lasts until this coroutine ends, so the ticket's next step also waits until the
    // order's status has been dealt with.
    if (!hold)
        co_return;
    // Held in an optional so that it can be ended before the coroutine does, which the reload
    // after a failure relies on.
    std::optional<TicketWrite> writing;
    writing.emplace(*this, ticketId);
    // Taken from before, whose status is still the old stage: stepTickets picks the tickets by
    // comparing with it.
    const QList<qint64> serverIds = stepTickets(before, ticketId);

    // Optimistic change: the ticket (and for ready and served its lines and its order) at once.
    RestaurantKOT after = before;
    after.status = next;
    after.statusText = step->ticketWord;
    // The moved tickets go one stage on and the others were at least that far already, so the
    // card's status remains that of its least advanced ticket. With 12 ready and 13 preparing,
    // both stand at ready afterwards. A card without a stage map gets no entries here.
    for (qint64 id : serverIds) {
        if (after.ticketStages.contains(id))
            after.ticketStages.insert(id, next);
    }
    // Taking a ticket into preparation says nothing about its lines; at ready and served they
    // count as cooked.
    if (next != KotStatus::preparing) {
        for (RestaurantKOTItem &item : after.items)
            item.isCooked = true;
    }
    // Nothing has been awaited since the lookup, so the position is still right. After the waits
    // the undo searches by id again.
    m_kots.update(at, after);

    // The ticket's order: by the ticket's order id, else by its number (written either way).
    // An order id is never taken for a number.
    RecordList<RestaurantOrder> *orders = m_neighbours.orders ? m_neighbours.orders() : nullptr;
    qsizetype orderAt = -1;
    if (orders && before.orderId && *before.orderId > 0)
        orderAt = orders->indexWhere([&](const RestaurantOrder &o) { return serverId(o.id) == before.orderId; });
    else if (orders)
        orderAt = orders->indexWhere(
            [&](const RestaurantOrder &o) { return sameOrderNumber(o.orderNumber, before.orderNumber); });
    std::optional<RestaurantOrder> orderBefore;
    std::optional<OrderStatus> orderAfter;
    // orderBefore is kept even when the step gives the order no new status here, because
    // _stepOrder uses it to find the order's server id.
    if (orderAt >= 0) {
        orderBefore = orders->at(orderAt);
        RestaurantOrder changed = *orderBefore;
        if (next == KotStatus::ready)
            orderAfter = OrderStatus::ready;
        else if (next == KotStatus::served)
            orderAfter = OrderStatus::served;
        if (orderAfter)
            changed.status = *orderAfter;
        orders->update(orderAt, std::move(changed));
    }

    StepAnswer answer;
    // Taken before the first wait and tested after each one. When it is no longer current, the
    // method ends without undo or message.
    const AnswerGuard::Ticket asked = m_answers.ticket();
    try {
        co_await ensureApiClientRegistered();
        answer = co_await _sendStageStep(before, serverIds, *step);
    } catch (...) {
        // Back to not accepted and without a text, so that a step that threw is undone and
        // reported with the general message.
        answer = StepAnswer{};
        logFailure("advanceKotStatus", errorText(std::current_exception()));
    }
    if (!asked.current())
        co_return;

    if (!answer.accepted) {
        _undoStageStep(ticketId, before, next, orders, orderBefore, orderAfter);
        if (answer.failure.isEmpty()) {
            reportError(QStringLiteral("Failed to update KOT status on server"));
        } else {
            reportError(answer.failure);
            // What the server holds is what the board shows next: read once the write has ended,
            // since a load that starts while it runs keeps the board's own copy of the ticket.
            writing.reset();
            startDetached(fetchKots(false), "fetchKots");
        }
        co_return;
    }
    // The order's status is sent only after the ticket's step was accepted, so a refused step
    // leaves the order on the server alone.
    const bool orderUnknown = co_await _stepOrder(before, orderBefore, step->orderWord, asked);
    if (!asked.current())
        co_return;
    reportSuccess(before.kotNumber + QStringLiteral(": ") + step->done);
    // _stepOrder answers true only when orderBefore holds an order, so reading it here is valid.
    if (orderUnknown)
        reportWarning(orderReference(orderBefore->orderNumber)
                      + QStringLiteral(" was not found on the server. Refresh the ongoing orders and try again."));
}

// Sends the order's status word and asks for the orders to be reloaded. A failure to send is
// logged and not undone, since the ticket's step already stands. The answer is true when an order
// was listed here but no server id was found for it.
QCoro::Task<bool> KitchenDomain::_stepOrder(RestaurantKOT before, std::optional<RestaurantOrder> orderBefore,
                                            QString orderWord, AnswerGuard::Ticket asked)
{
    // The order follows with its server id only: the ticket's, else the listed order's, else the
    // one the server lists under the order's number. Without one nothing is sent.
    std::optional<qint64> orderId;
    if (before.orderId && *before.orderId > 0)
        orderId = before.orderId;
    bool orderUnknown = false;
    if (!orderId && orderBefore && m_neighbours.serverOrderId) {
        try {
            orderId = co_await m_neighbours.serverOrderId(*orderBefore);
        } catch (...) {
            logFailure("advanceKotStatus", errorText(std::current_exception()));
        }
        // The caller makes the same test right after this call and ends, so the value given here
        // is not used.
        if (!asked.current())
            co_return false;
        orderUnknown = !orderId;
    }
    if (orderId) {
        try {
            co_await RestaurantApiService::to().updateOrderStatusApi(*orderId, orderWord);
        } catch (...) {
            logFailure("advanceKotStatus", errorText(std::current_exception()));
        }
        if (!asked.current())
            co_return false;
    }
    // Reloaded whether the status was sent, failed or could not be sent, because the order's row
    // was changed here before the server was asked.
    if (m_neighbours.reloadOrders)
        m_neighbours.reloadOrders();
    co_return orderUnknown;
}

namespace {

// Today's tickets as the server lists them: what a cancel or a line removal whose answer was
// lost reads back.
RecordRead kitchenTicketsRead()
{
    return allOf(listOf([](RestaurantApiService &api) { return api.getKots(); }, {"kots"}));
}

// A ticket the list does not hold gives false: its absence does not prove the cancellation. For a
// removed line, in the function below, absence does count.
bool ticketCancelledIn(const Json &held, const QString &ticketId)
{
    for (const Json &ticket : held.at("records"))
        if (recordId(ticket) == ticketId)
            return quenmora::words::ticket(quenmora::wire::text(ticket, {"status"}), quenmora::words::Says::cancelled);
    return false;
}

// A line removed: listed cancelled, or on no ticket any more.
bool lineGoneFrom(const Json &held, qint64 lineId)
{
    for (const Json &ticket : held.at("records")) {
        const Json *lines = present(ticket, "items");
        // A ticket without a list of lines is passed over, and the search goes on in the others.
        if (!lines || !lines->is_array())
            continue;
        for (const Json &line : *lines)
            if (quenmora::wire::integer(line, {"id"}, -1) == lineId)
                return quenmora::words::line(quenmora::wire::text(line, {"status"}), quenmora::words::Says::cancelled);
    }
    return true;
}

}  // namespace

// Shows the ticket as cancelled at once and then asks the server. The answer is false when the
// ticket is not on the board, when a cancel of it is already running, or when the server operation
// fails.
QCoro::Task<bool> KitchenDomain::cancelKot(QString ticketId)
{
    const qsizetype at = m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
    if (at < 0)
        co_return false;
    const RestaurantKOT before = m_kots.at(at);
    // This claim stops a second cancel of the same ticket. A stage step is claimed under another
    // name and may run at the same time, which is why both undo paths check the ticket's stage
    // before they touch it.
    const WriteHold hold = WriteGate::claim(u"cancelKot", ticketId);
    if (!hold)
        co_return false;
    const TicketWrite writing(*this, ticketId);
    RestaurantKOT cancelled = before;
    cancelled.status = KotStatus::cancelled;
    m_kots.update(at, std::move(cancelled));

    // A ticket made here is cancelled here only: confirmed at once.
    auto outcome = std::make_shared<quenmora::api::WriteOutcome>(quenmora::api::WriteOutcome::confirmed);
    // The outcome is shared because the request notes it while it runs and the banner below reads
    // it afterwards. For an id that does not read as an integer no request is made and the outcome
    // stays confirmed.
    if (const std::optional<qint64> id = parseIntegerText(ticketId)) {
        *outcome = quenmora::api::WriteOutcome::refused;  // until its answer confirms it
        const QString failed = QStringLiteral("Failed to cancel KOT on server");
        // The operation shows no success banner of its own: the message at the end depends on how
        // the cancel was confirmed.
        const Operation op{.name = "cancelKot",
                           .registration = Registration::clientOnly,
                           .successBanner = SuccessBanner::none,
                           .failureText = failed,
                           .exceptionBanner = failed,
                           .logException = true,
                           .undo =
                               [this, ticketId, previous = before.status] {
                                   const qsizetype now =
                                       m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
                                   // Only the status goes back, on the ticket as it is now, so a
                                   // note or cooked mark set during the wait is kept. A ticket
                                   // that is no longer cancelled has been changed by something
                                   // else and is left alone.
                                   if (now >= 0 && m_kots.at(now).status == KotStatus::cancelled) {
                                       RestaurantKOT restored = m_kots.at(now);
                                       restored.status = previous;
                                       m_kots.update(now, std::move(restored));
                                   }
                               },
                           .claimed = true,
                           .readBack = changed(kitchenTicketsRead(),
                                               [ticketId](const Json &held) { return ticketCancelledIn(held, ticketId); }),
                           .subject = QStringLiteral("The cancellation of ") + before.kotNumber};
        const qint64 serverTicket = *id;
        Request request = notingOutcome([serverTicket](RestaurantApiService &api) { return api.cancelKot(serverTicket); },
                                        op.test, outcome);
        if (!co_await runOperation(op, std::move(request)))
            co_return false;
    }
    // A cancel read back after a lost answer was said by the read-back.
    if (*outcome == quenmora::api::WriteOutcome::confirmed)
        reportInfo(before.kotNumber + QStringLiteral(" cancelled"));
    co_return true;
}

// The index counts in the lines the board holds at the moment of the call. After the wait the line
// is recognised by its id, because positions may have shifted.
QCoro::Task<bool> KitchenDomain::removeKotItem(QString ticketId, int index)
{
    const qsizetype at = m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
    if (at < 0 || index < 0 || index >= m_kots.at(at).items.size())
        co_return false;
    const RestaurantKOT before = m_kots.at(at);
    const RestaurantKOTItem &line = before.items.at(index);
    const WriteHold hold = WriteGate::claim(
        u"removeKotItem", ticketId + QLatin1Char(' ') + (line.id ? QString::number(*line.id) : line.name));
    if (!hold)
        co_return false;
    const TicketWrite writing(*this, ticketId);
    RestaurantKOT ticket = before;
    // Taken out of a copy, so that before still has every line for the undo.
    const RestaurantKOTItem item = ticket.items.takeAt(index);
    // A ticket that loses its last line leaves the board, as no empty card is kept.
    if (ticket.items.isEmpty())
        m_kots.removeAt(at);
    else
        m_kots.update(at, std::move(ticket));

    auto outcome = std::make_shared<quenmora::api::WriteOutcome>(quenmora::api::WriteOutcome::confirmed);
    // A line without a server id is removed on this board only; the outcome stays confirmed and
    // the message follows at once.
    if (item.id) {
        *outcome = quenmora::api::WriteOutcome::refused;  // until its answer confirms it
        const QString failed = QStringLiteral("Failed to remove ") + item.name + QStringLiteral(" from KOT on server");
        const Operation op{.name = "removeKotItem",
                           .registration = Registration::clientOnly,
                           .successBanner = SuccessBanner::none,
                           .failureText = failed,
                           .exceptionBanner = failed,
                           .logException = true,
                           // The line goes back to its ticket (the ticket back to the list when it had left).
                           .undo =
                               [this, ticketId, index, item, before] {
                                   const qsizetype now =
                                       m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
                                   // The ticket had left with its last line, or a load dropped it
                                   // meanwhile. It returns at the end of the list as it was before
                                   // the removal.
                                   if (now < 0) {
                                       m_kots.append(before);
                                       return;
                                   }
                                   RestaurantKOT restored = m_kots.at(now);
                                   // A load may have brought the line back already; inserting it
                                   // again would show it twice.
                                   const bool present =
                                       std::any_of(restored.items.begin(), restored.items.end(),
                                                   [&](const RestaurantKOTItem &i) { return i.id == item.id; });
                                   if (!present) {
                                       // The old position is capped at the present number of
                                       // lines. A line that stood at index 2 goes to index 1 when
                                       // one line is left, where inserting at 2 would lie past the
                                       // end.
                                       restored.items.insert(std::min<qsizetype>(index, restored.items.size()), item);
                                       m_kots.update(now, std::move(restored));
                                   }
                               },
                           .claimed = true,
                           .readBack = changed(kitchenTicketsRead(),
                                               [lineId = *item.id](const Json &held) { return lineGoneFrom(held, lineId); },
                                               ReadBack::Kind::remove),
                           .subject = item.name + QStringLiteral(" on ") + before.kotNumber};
        const qint64 lineId = *item.id;
        Request request = notingOutcome([lineId](RestaurantApiService &api) { return api.cancelKotItem(lineId); },
                                        op.test, outcome);
        if (!co_await runOperation(op, std::move(request)))
            co_return false;
    }
    // A removal that was settled by the read-back is not announced a second time here.
    if (*outcome == quenmora::api::WriteOutcome::confirmed)
        reportInfo(item.name + QStringLiteral(" removed from KOT"));
    co_return true;
}

// Changes the note on this board and sends nothing. An invalid or null value, as QML gives for
// undefined and null, removes the note, while an empty text is stored as a note.
void KitchenDomain::updateKotItemNote(const QString &ticketId, int index, const QVariant &note)
{
    const qsizetype at = m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
    if (at < 0 || index < 0 || index >= m_kots.at(at).items.size())
        return;
    RestaurantKOT ticket = m_kots.at(at);
    ticket.items[index].note =
        note.isValid() && !note.isNull() ? std::optional<QString>(note.toString()) : std::nullopt;
    m_kots.update(at, std::move(ticket));
}

// Flips one line's mark and, when that was the last one missing, starts the step from preparing to
// ready.
void KitchenDomain::toggleKotItemCooked(const QString &ticketId, int index)
{
    const qsizetype at = m_kots.indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
    if (at < 0 || index < 0 || index >= m_kots.at(at).items.size())
        return;
    RestaurantKOT ticket = m_kots.at(at);
    ticket.items[index].isCooked = !ticket.items.at(index).isCooked;
    // Tested after the flip, so taking a mark away cannot start a step: that line alone makes the
    // result false. With two of three lines cooked, marking the third makes it true. The index
    // check above rules out an empty ticket, for which all_of would be true.
    const bool allCooked = std::all_of(ticket.items.begin(), ticket.items.end(),
                                       [](const RestaurantKOTItem &i) { return i.isCooked; });
    // Worked out before the ticket is moved into the list, since its status must not be read after
    // the move.
    const bool advance = allCooked && ticket.status == KotStatus::preparing;
    // Stored before the step starts, because advanceKotStatus copies the ticket from the list: if
    // the step fails, its undo goes back to this state, with the new mark kept.
    m_kots.update(at, std::move(ticket));
    // Passing preparing makes the step end without effect if the card stands at another stage when
    // it is looked up.
    if (advance)
        startDetached(advanceKotStatus(ticketId, KotStatus::preparing), "advanceKotStatus");
}
