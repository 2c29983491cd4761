#pragma once
// The waiter-call board's state: the status, zone and search filters, the polling interval
// with its timer, and the board's rows (an area header, or a row of up to `columns` table
// cards), worked out again at every change of the calls or the filters. Actions call the
// controller's waiter-call operations and show the board's compact toast at once.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/waiter_requests/WaiterCallRules.h"
#include "restaurant/widgets/CompactToast.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <chrono>

class CatalogueDomain;
class FloorDomain;
class OrdersDomain;

class ListLoadNotice;
class RestaurantWaiterBoard : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filterChanged)
    Q_PROPERTY(QString zoneFilter READ zoneFilter WRITE setZoneFilter NOTIFY filterChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filterChanged)
    Q_PROPERTY(int pollSeconds READ pollSeconds WRITE setPollSeconds NOTIFY pollSecondsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY rowsChanged)
    Q_PROPERTY(int pending READ pending NOTIFY rowsChanged)
    Q_PROPERTY(QString heroBadge READ heroBadge NOTIFY rowsChanged)
    // "loading", "empty", "calls", or "failed" (nothing was loaded: the load notice stands instead).
    Q_PROPERTY(QString contentState READ contentState NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY filterChanged)
    Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY filterChanged)
    Q_PROPERTY(QVariantList zoneChips READ zoneChips NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList pollChoices READ pollChoicesVariant CONSTANT)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY syncingChanged)
    // The live marker: live while the last load of the calls was answered, "Offline" after a
    // refused or failed one.
    Q_PROPERTY(bool isLive READ isLive NOTIFY liveChanged)
    Q_PROPERTY(QString liveLabel READ liveLabel NOTIFY liveChanged)
    Q_PROPERTY(bool isPolling READ isPolling NOTIFY pollSecondsChanged)
    Q_PROPERTY(CompactToast *toast READ toast CONSTANT)
    // The raise-call sheet's tables: the restaurant's tables (loaded when the sheet opens
    // before any screen loaded them); empty while they load.
    Q_PROPERTY(QStringList raiseCallTables READ raiseCallTables NOTIFY raiseCallChanged)
    Q_PROPERTY(QStringList raiseCallAreas READ raiseCallAreas NOTIFY raiseCallChanged)
    // Writes waiting for the server: their buttons are busy and take no tap.
    Q_PROPERTY(bool raiseCallBusy READ raiseCallBusy NOTIFY raiseCallChanged)
    Q_PROPERTY(bool resolveAllBusy READ resolveAllBusy NOTIFY raiseCallChanged)
    // Raising, attending and resolving calls: only for a user who may update waiter requests.
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role { KindRole = Qt::UserRole + 1, AreaRole, CountTextRole, CardsRole };

    explicit RestaurantWaiterBoard(QObject *parent = nullptr);
    // Tests hand in their own controller.
    RestaurantWaiterBoard(const quenmora::views::Domains &domains, QObject *parent = nullptr);
    ~RestaurantWaiterBoard() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString statusFilter() const { return m_filter.status; }
    void setStatusFilter(const QString &value);
    QString zoneFilter() const { return m_filter.zone; }
    void setZoneFilter(const QString &value);
    QString searchQuery() const { return m_filter.search; }
    // Stores the text trimmed.
    void setSearchQuery(const QString &text);
    int pollSeconds() const { return m_pollSeconds; }
    // One of 5, 10, 15, 30 and 60; restarts the timer without loading at once.
    void setPollSeconds(int seconds);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    Q_INVOKABLE static int gridColumns(double width) { return quenmora::waiter_calls::gridColumns(width); }

    int pending() const;
    // "All Clear" only of calls that were loaded.
    QString heroBadge() const;
    QString contentState() const;
    QString emptyLine() const { return quenmora::waiter_calls::emptyStateLine(m_filter); }
    QVariantList statusChips() const;
    QVariantList zoneChips() const;
    static QVariantList pollChoicesVariant();
    bool isSyncing() const;
    bool isLive() const;
    QString liveLabel() const { return isLive() ? QStringLiteral("Live Sync") : QStringLiteral("Offline"); }
    bool isPolling() const { return m_poll.isActive(); }
    CompactToast *toast() const { return m_toast; }

    // How long a second of the polling interval lasts, and the poll timer (tests lengthen the
    // second so that no tick comes by itself, and give the ticks themselves).
    void setSecondLength(std::chrono::milliseconds length) { m_second = length; }
    QTimer &pollTimer() { return m_poll; }

    // After the first frame: loads once, then polls every pollSeconds.
    bool canUpdate() const { return m_rights.allows(updatePermission); }
    static inline const QString updatePermission = QStringLiteral("Update Waiter Request");

    Q_INVOKABLE void start();
    // The screen closes: no further poll.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void sync();
    Q_INVOKABLE void resolveAll();
    Q_INVOKABLE void markAttended(const QString &requestId);
    Q_INVOKABLE void raiseCall(const QString &tableCode, const QString &areaName, const QString &requestType);

    // The raise-call sheet opens: a fresh call to raise, the tables loaded when none are.
    Q_INVOKABLE void openRaiseCall();
    QStringList raiseCallTables() const;
    bool raiseCallBusy() const { return m_raiseCall.busy(); }
    bool resolveAllBusy() const;
    // The restaurant's areas, and the one a table stands in (chosen with the table).
    QStringList raiseCallAreas() const;
    Q_INVOKABLE int raiseCallAreaOf(const QString &tableCode) const;
    Q_INVOKABLE static QStringList raiseCallTypes() { return quenmora::waiter_calls::raiseCallTypes(); }

    // The card's "Order": {"kind": "bill", orderId, amount (or null), fallbackTable,
    // fallbackOrderNumber (or null)} or {"kind": "summary", tableCode, title lines, lines, money texts,
    // requestId, attendText}; empty when the call is gone.
    Q_INVOKABLE QVariantMap orderSheet(const QString &requestId) const;

Q_SIGNALS:
    void permissionsChanged();
    void filterChanged();
    void rowsChanged();
    void syncingChanged();
    void liveChanged();
    void pollSecondsChanged();
    void raiseCallChanged();

private:
    struct Row {
        QString area;           // a header row when cards is empty
        QString countText;
        QList<int> cards;       // positions in the controller's calls
    };
    // The call list changed: its index is worked out again, then the rows chosen.
    void reindex();
    void rebuild();
    void startPolling();
    void toastWhenAccepted(QCoro::Task<bool> task, const char *name, const QString &message, const QColor &color,
                           const QString &icon);
    QVariantMap cardOf(int at, const QDateTime &now) const;
    const RestaurantWaiterRequest *request(const QString &id) const;

    CatalogueDomain &m_catalogue;
    OrdersDomain &m_orders;
    FloorDomain &m_floor;
    quenmora::views::ActionRights m_rights;
    quenmora::waiter_calls::BoardFilter m_filter;
    quenmora::waiter_calls::BoardIndex m_index;
    int m_pollSeconds = 10;
    int m_columns = 1;
    std::chrono::milliseconds m_second{1000};
    QTimer m_poll;
    QList<Row> m_rows;
    // The raise-call sheet's one call per opening.
    quenmora::controller::FormSubmission m_raiseCall;
    CompactToast *m_toast;
    ListLoadNotice *m_loadNotice;
};
