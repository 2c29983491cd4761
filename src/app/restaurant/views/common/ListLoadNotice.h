#pragma once
// What a list screen shows of its loads, the one rule for every list screen: nothing while they
// go well; once one fails, what failed (the server out of reach, a right the role lacks, a
// refusal) with "Retry" where the list would be, and while a list from before is held, the list
// kept and marked as loaded then, until a load is taken. A screen's view model owns one, feeds
// it its list's load record (ListLoad.h) and whether the list holds anything; the screen shows
// it with ListLoadBox.qml.
#include "restaurant/controllers/RecordList.h"
#include "restaurant/controllers/common/ListLoad.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class ListLoadNotice : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // A failure to show.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // A list from before stays on screen, not current.
    Q_PROPERTY(bool stale READ stale NOTIFY changed)
    // Nothing was ever loaded: the screen shows no count and no "nothing found" text.
    Q_PROPERTY(bool listUnknown READ listUnknown NOTIFY changed)
    // The server refused this user (a missing right, or the sign-in).
    Q_PROPERTY(bool refused READ refused NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // "Loaded at 2:05 PM" once a load was taken ("" before).
    Q_PROPERTY(QString loadedText READ loadedText NOTIFY changed)

public:
    // subject: the list as it stands in a sentence ("the staff list").
    explicit ListLoadNotice(QString subject, QObject *parent = nullptr);

    // The list's loads as they now stand, and whether the list holds anything.
    void show(const quenmora::controller::ListLoad &load, bool listHeld);
    // Follows a domain's list: its load record (a getter and its change signal) and whether the
    // list holds anything, shown again whenever the record or the list changes.
    template <class Domain, class Held>
    void follow(const Domain &domain, const quenmora::controller::ListLoad &(Domain::*record)() const,
                void (Domain::*recordChanged)(), const RestaurantListModel *list, Held held)
    {
        const auto update = [this, &domain, record, held] { show((domain.*record)(), held()); };
        connect(&domain, recordChanged, this, update);
        if (list)
            connect(list, &RestaurantListModel::changed, this, update);
        update();
    }

    bool shown() const { return m_load.failed; }
    bool stale() const { return m_load.failed && (m_load.everLoaded() || m_listHeld); }
    bool listUnknown() const { return m_load.failed && !stale(); }
    bool refused() const { return m_load.refused(); }
    QString text() const { return textOf(m_subject, m_load, m_listHeld); }
    QString loadedText() const;
    // A count of the list as a header or footer shows it: "Not loaded" while nothing was ever
    // loaded (a list that did not load has no count, never 0), else the count as given.
    QString countText(const QString &counted) const { return listUnknown() ? notLoadedText() : counted; }
    static QString notLoadedText() { return QStringLiteral("Not loaded"); }
    // A line that counts what is shown ("Showing 3 payments"): none while nothing was ever loaded.
    QString shownText(const QString &line) const { return listUnknown() ? QString() : line; }
    // A count in a small pill or chip: "–" while nothing was ever loaded, else the number.
    QString badgeText(qint64 count) const { return listUnknown() ? QStringLiteral("–") : QString::number(count); }

    // The notice's text: the failure, then, for a list held, when it was loaded.
    static QString textOf(const QString &subject, const quenmora::controller::ListLoad &load, bool listHeld);
    // "2:05 PM" today, "2:05 PM on 12 Mar" another day.
    static QString timeText(const QDateTime &at);

Q_SIGNALS:
    void changed();

private:
    QString m_subject;
    quenmora::controller::ListLoad m_load;
    bool m_listHeld = false;
};
