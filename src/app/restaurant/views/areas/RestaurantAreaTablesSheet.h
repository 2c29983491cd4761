#pragma once
// One area's table sheet: the area's tables (by area id, else by area name) with their tiles,
// the head counts, the hand-over to the POS, and the add-table dialog for the area.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/core/CountText.h"
#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "restaurant/views/common/ViewDomains.h"

class SessionDomain;
class CartDomain;
class FloorDomain;
class AdminDomain;

class RestaurantAreaTablesSheet : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString areaId READ areaId NOTIFY areaChanged)
    Q_PROPERTY(QString areaName READ areaName NOTIFY areaChanged)
    Q_PROPERTY(QString tablesText READ tablesText NOTIFY rowsChanged)
    Q_PROPERTY(QString availableText READ availableText NOTIFY rowsChanged)
    Q_PROPERTY(QString runningText READ runningText NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY areaChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // The add-table dialog.
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY areaChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY formChanged)
    Q_PROPERTY(int seats READ seats NOTIFY formChanged)
    Q_PROPERTY(QString seatsText READ seatsText NOTIFY formChanged)
    Q_PROPERTY(QString codeError READ codeError NOTIFY formChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY formChanged)
    // "+ Add Table": only for a user who may add tables.
    Q_PROPERTY(bool canAddTable READ canAddTable NOTIFY permissionsChanged)

public:
    enum Role { TileRole = Qt::UserRole + 1 };

    explicit RestaurantAreaTablesSheet(QObject *parent = nullptr);
    RestaurantAreaTablesSheet(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString areaId() const { return m_areaId; }
    QString areaName() const { return m_areaName; }
    QString tablesText() const;
    QString availableText() const;
    QString runningText() const;
    QString emptyText() const;
    QString addTitle() const { return QStringLiteral("Add Table in ") + m_areaName; }
    QString code() const { return m_code; }
    void setCode(const QString &v);
    int seats() const { return m_seats; }
    QString seatsText() const { return quenmora::counts::counted(m_seats, QStringLiteral("Seat"), QStringLiteral("Seats")); }
    QString codeError() const { return m_codeError; }
    // Sent, or added and closing: the form takes no tap.
    bool saving() const { return m_submission.busy(); }
    bool canAddTable() const { return m_rights.allows(quenmora::tables::createPermission); }

    // The sheet of this area (its record as it is now).
    Q_INVOKABLE void openFor(const QString &areaId, const QString &areaName);
    Q_INVOKABLE static int columns(double width);
    // Selects the table and opens the POS; dine-in only for an available table.
    Q_INVOKABLE void handOff(const QString &tableId);
    // The add-table dialog: code empty, 4 seats.
    Q_INVOKABLE void openAddTable();
    Q_INVOKABLE void addSeat();
    Q_INVOKABLE void removeSeat();
    // "Save Table": false when the code fails its check; otherwise added(ok) follows.
    Q_INVOKABLE bool saveTable();
    QCoro::Task<bool> runSaveTable();

Q_SIGNALS:
    void permissionsChanged();
    void areaChanged();
    void rowsChanged();
    void formChanged();
    void added(bool ok);

private:
    void rebuild();

    SessionDomain &m_session;
    CartDomain &m_cart;
    FloorDomain &m_floor;
    AdminDomain &m_admin;
    quenmora::views::ActionRights m_rights;
    QString m_areaId;
    QString m_areaName;
    QList<int> m_rows;
    QString m_code;
    int m_seats = 4;
    QString m_codeError;
    quenmora::controller::FormSubmission m_submission;
};
