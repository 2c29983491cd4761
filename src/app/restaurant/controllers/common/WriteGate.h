#pragma once
// The one rule of writes started from a screen: a write runs at most once at a time for its
// target. A write's key is its name and its target ("advanceKotStatus 41"); a write on no record
// in particular (a create, a branch switch) has its name alone. While a write holds its key, a
// second start of the same key is refused and sends nothing. The operation runner holds the key
// of every operation it runs (Operation::target in ControllerOperation.h); a write that runs
// steps of its own (an order submission, a stage step) claims its key itself, before it changes
// anything. A form keeps its own key after the server accepted it (FormSubmission), so that a
// tap while it closes sends nothing. Buttons that write show themselves busy while their key is
// held (running(), changed()).
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace quenmora::controller {

// A claimed key, released when the hold is destroyed, assigned over or released. A default hold
// claims nothing; a refused claim gives one that converts to false.
class WriteHold {
public:
    WriteHold() = default;
    WriteHold(WriteHold &&other) noexcept;
    WriteHold &operator=(WriteHold &&other) noexcept;
    WriteHold(const WriteHold &) = delete;
    WriteHold &operator=(const WriteHold &) = delete;
    ~WriteHold();

    // The write may run.
    explicit operator bool() const { return m_granted; }
    void release();

private:
    friend class WriteGate;
    QString m_key;  // the key held; empty when none is (or the rule is switched off)
    bool m_granted = false;
};

// The keys held now. One for the program: every write runs on the user-interface thread.
class WriteGate : public QObject {
    Q_OBJECT

public:
    static WriteGate &instance();

    static QString key(QStringView name, QStringView target = {});
    // The key when no write holds it, else a refused hold.
    static WriteHold claim(const QString &key);
    static WriteHold claim(QStringView name, QStringView target) { return claim(key(name, target)); }
    static bool running(const QString &key);
    static bool running(QStringView name, QStringView target) { return running(key(name, target)); }

    // Test switch: off, every start goes through and no key is held, so that a test can show
    // what the rule prevents. On by default.
    static void setRuleOn(bool on);
    static bool ruleOn();

Q_SIGNALS:
    // A key was claimed or released.
    void changed();

private:
    WriteGate() = default;
    void release(const QString &key);

    QSet<QString> m_held;
    bool m_on = true;
    friend class WriteHold;
};

// A form's submission under the same rule, with a key of the form's own: held from the tap that
// sends until the server answers, and kept once the server accepted, so that a tap while the
// form closes sends nothing more; restart() (the form filled anew) lets it send again.
class FormSubmission {
public:
    FormSubmission();

    // False while the form's submission runs or after one was accepted: send nothing.
    bool begin();
    // A refusal (or a failure) lets the form send again.
    void end(bool accepted);
    void restart();
    // Sending, or accepted and closing.
    bool busy() const;
    // Accepted (and not started anew).
    bool accepted() const { return m_accepted; }

private:
    QString m_key;
    WriteHold m_hold;
    bool m_accepted = false;
};

}  // namespace quenmora::controller
