/*
 * Keeps the set of keys that running writes hold. A claim adds its key and hands it to a
 * WriteHold, whose release takes it out again, and changed() is emitted at both points.
 * FormSubmission applies this to a form by storing one hold under a key made at its construction.
 */
#include "restaurant/controllers/common/WriteGate.h"

namespace quenmora::controller {

WriteHold::WriteHold(WriteHold &&other) noexcept
    : m_key(std::exchange(other.m_key, QString())), m_granted(std::exchange(other.m_granted, false))
{
}

WriteHold &WriteHold::operator=(WriteHold &&other) noexcept
{
    // Without this test, a hold moved onto itself would release its own key.
    if (this != &other) {
        release();
        m_key = std::exchange(other.m_key, QString());
        m_granted = std::exchange(other.m_granted, false);
    }
    return *this;
}

WriteHold::~WriteHold() { release(); }

void WriteHold::release()
{
    // The member is emptied before the gate emits changed(), so a repeated release, or the
    // destructor afterwards, finds no key to give back.
    if (!m_key.isEmpty())
        WriteGate::instance().release(std::exchange(m_key, QString()));
    m_granted = false;
}

WriteGate &WriteGate::instance()
{
    static WriteGate *gate = new WriteGate();  // lives as long as the program, past every hold
    return *gate;
}

QString WriteGate::key(QStringView name, QStringView target)
{
    return target.isEmpty() ? name.toString() : name.toString() + QLatin1Char(' ') + target.toString();
}

WriteHold WriteGate::claim(const QString &key)
{
    WriteGate &gate = instance();
    WriteHold hold;
    if (!gate.m_on) {
        // Granted with no key, so releasing this hold leaves the set alone.
        hold.m_granted = true;
        return hold;
    }
    if (gate.m_held.contains(key))
        return hold;
    gate.m_held.insert(key);
    hold.m_key = key;
    hold.m_granted = true;
    Q_EMIT gate.changed();
    return hold;
}

bool WriteGate::running(const QString &key) { return instance().m_held.contains(key); }

void WriteGate::setRuleOn(bool on) { instance().m_on = on; }

bool WriteGate::ruleOn() { return instance().m_on; }

void WriteGate::release(const QString &key)
{
    if (m_held.remove(key))
        Q_EMIT changed();
}

namespace {
QString formKey()
{
    static quint64 next = 0;
    return QStringLiteral("form#") + QString::number(++next);
}
}  // namespace

FormSubmission::FormSubmission() : m_key(formKey()) {}

bool FormSubmission::begin()
{
    WriteHold hold = WriteGate::claim(m_key);
    // A refused claim leaves m_hold as it is, still keeping the key for the submission already
    // under way or accepted.
    if (!hold)
        return false;
    m_hold = std::move(hold);
    return true;
}

void FormSubmission::end(bool accepted)
{
    m_accepted = accepted;
    if (!accepted)
        m_hold.release();
}

void FormSubmission::restart()
{
    m_accepted = false;
    m_hold.release();
}

bool FormSubmission::busy() const { return WriteGate::running(m_key); }

}  // namespace quenmora::controller
