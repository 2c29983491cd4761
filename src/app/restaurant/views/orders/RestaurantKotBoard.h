#pragma once
// The kitchen ticket display's state: the stage filter and search, the tickets that pass them
// (a list model of positions in the controller's ticket list, in its order), the stage chips,
// the texts of each card, and the card and dialog actions, which call the controller's ticket
// operations.
#include "restaurant/views/orders/KitchenDisplayRules.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class OrdersDomain;
class KitchenDomain;

class ListLoadNotice;
class RestaurantKotBoard : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    // The stage filter as the stage's position in KotStatus, -1 for "All Tickets".
    Q_PROPERTY(int selectedStatus READ selectedStatus WRITE setSelectedStatus NOTIFY filterChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filterChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // Counts the rebuilds: the card rows bind to it to re-read their cards.
    Q_PROPERTY(int revision READ revision NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList chips READ chipsVariant NOTIFY rowsChanged)
    // "loading", "tickets" or "empty".
    Q_PROPERTY(QString contentState READ contentState NOTIFY rowsChanged)
    Q_PROPERTY(bool showClearFilters READ showClearFilters NOTIFY filterChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY syncingChanged)
    // The sync button: "Syncing" while a load runs, else "Sync Live" while the last ticket load
    // was answered, "Offline" after a refused or failed one.
    Q_PROPERTY(bool isLive READ isLive NOTIFY syncingChanged)
    Q_PROPERTY(QString syncLabel READ syncLabel NOTIFY syncingChanged)
    Q_PROPERTY(QString noteScopeText READ noteScopeText CONSTANT)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role {
        TicketIdRole = Qt::UserRole + 1,
        KotNumberRole,
        DisplayNumberRole,
        CustomerLineRole,
        WaiterLineRole,
        CategoryTextRole,
        OrderTypeRole,
        OrderTimeRole,
        OrderNumberTextRole,
        ItemsCaptionRole,
        ReadyPillRole,
        AllReadyRole,
        ActiveRole,
        StatusRole,
        BadgeRole,
        BadgeTextColorRole,
        BadgeGroundRole,
        StageButtonRole,
        // The stage button's step waits for the server: the button is busy and takes no tap.
        StageBusyRole,
        LinesRole,
    };

    explicit RestaurantKotBoard(QObject *parent = nullptr);
    // Tests hand in their own controller.
    RestaurantKotBoard(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int revision() const { return m_revision; }
    // Every role of a row by its name; an empty map out of range.
    Q_INVOKABLE QVariantMap rowData(int row) const;

    int selectedStatus() const { return m_filter.status ? int(*m_filter.status) : -1; }
    void setSelectedStatus(int status);
    QString searchQuery() const { return m_filter.search; }
    // Stores the text trimmed.
    void setSearchQuery(const QString &text);
    QList<quenmora::kitchen::StageChip> chips() const;
    QVariantList chipsVariant() const;
    QString contentState() const;
    bool showClearFilters() const { return m_filter.status.has_value() || !m_filter.search.isEmpty(); }
    bool isSyncing() const;
    bool isLive() const;
    QString syncLabel() const;
    // Positions in the controller's ticket list of the rows, in order.
    const QList<int> &rows() const { return m_rows; }

    Q_INVOKABLE static int gridColumns(double width) { return quenmora::kitchen::gridColumns(width); }
    Q_INVOKABLE static double cardWidth(double width) { return quenmora::kitchen::cardWidth(width); }

    // After the first frame and from "Sync Live": the tickets, without the busy flag.
    Q_INVOKABLE void sync();
    Q_INVOKABLE void clearFilters();
    // The stage button, with the stage the card showed when pressed: nothing when the ticket
    // stands elsewhere now.
    Q_INVOKABLE void advance(const QString &ticketId, int fromStage);
    // The details dialog's "Advance Stage" (from the stage the dialog shows): advance, then
    // "KOT status advanced!".
    Q_INVOKABLE void advanceFromDetails(const QString &ticketId, int fromStage);
    Q_INVOKABLE void toggleCooked(const QString &ticketId, int position);
    // Saves the note trimmed.
    Q_INVOKABLE void saveNote(const QString &ticketId, int position, const QString &lineKey, const QString &note);
    Q_INVOKABLE void removeLine(const QString &ticketId, int position, const QString &lineKey);
    Q_INVOKABLE void cancelTicket(const QString &ticketId);
    // The print button and "Print KOT Slip": the ticket preview of the ticket (previewRequested).
    Q_INVOKABLE void printTicket(const QString &ticketId);

    // What the dialogs show, read when they open: the ticket's card texts and lines, or an
    // empty map when the ticket is gone.
    Q_INVOKABLE QVariantMap ticketDetails(const QString &ticketId) const;
    Q_INVOKABLE static QString noteTitle(const QString &lineText) { return QStringLiteral("Cooking Note: ") + lineText; }
    // Under the note field: the note is not sent to the server.
    static QString noteScopeText()
    {
        return QStringLiteral("This note is kept on this screen only: the kitchen's next \"Sync Live\" brings back the notes the server holds.");
    }
    Q_INVOKABLE static QString removeMessage(const QString &lineText)
    {
        return QStringLiteral("Remove '") + lineText + QStringLiteral("' from this KOT?");
    }
    Q_INVOKABLE static QString cancelTitle(const QString &kotNumber) { return QStringLiteral("Cancel ") + kotNumber + QLatin1Char('?'); }

    // The line a dialog was opened for: its server id, else its name; the position is used only
    // while it still holds that line.
    static QString lineKey(const RestaurantKOTItem &line);

Q_SIGNALS:
    void filterChanged();
    void rowsChanged();
    void syncingChanged();
    // The ticket preview's inputs: the RestaurantOrder the ticket stands for, its lines (each a
    // RestaurantCartItem) and the number to print.
    void previewRequested(const QVariant &order, const QVariantList &lines, const QString &kotNumber);

private:
    // The ticket list changed: the tickets' search texts are worked out again, then the rows chosen.
    void reindex();
    void rebuild();
    const RestaurantKOT *ticket(const QString &ticketId) const;
    // The position the dialog's line holds now: position when it still holds the line, else the
    // line's present position, else -1.
    int currentPosition(const QString &ticketId, int position, const QString &lineKey) const;
    QVariantList linesOf(const RestaurantKOT &ticket) const;
    QString displayNumberOf(const RestaurantKOT &ticket) const;

    CatalogueDomain &m_catalogue;
    OrdersDomain &m_orders;
    KitchenDomain &m_kitchen;
    quenmora::kitchen::BoardFilter m_filter;
    QList<int> m_rows;
    // Per ticket, the texts the search looks in (ticketSearchTexts).
    QList<QStringList> m_searchTexts;
    int m_revision = 0;
    ListLoadNotice *m_loadNotice;
};
