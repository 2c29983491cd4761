#pragma once
// The table QR codes screen's state: the area pills, the tables of the chosen area grouped by
// area name and laid out as rows of cards (so the list creates only the rows in view), and the
// cards' actions: copy the link, regenerate, print one or every table's ticket, and save a PNG.
// The screen loads the tables and areas it shows; a card whose table has no ordering link from
// the server offers none of its link's actions. A failed load of the tables shows with "Retry"
// above the cards (ListLoadNotice), and a card then says its link is not loaded. A table shows
// the status the floor screens give it. "Regenerate" asks first (regenerateAsk).
#include <QtCore/QAbstractListModel>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "restaurant/views/common/ViewDomains.h"

class FloorDomain;
class ListLoadNotice;
struct RestaurantTable;

class RestaurantQrCodesScreen : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedAreaId READ selectedAreaId WRITE setSelectedAreaId NOTIFY selectionChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList areaPills READ areaPills NOTIFY selectionChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged)
    Q_PROPERTY(bool printingAll READ printingAll NOTIFY printingAllChanged)
    // "Print All": a table shown has a standee to print (in service, with its link), and none prints.
    Q_PROPERTY(bool canPrintAll READ canPrintAll NOTIFY rowsChanged)
    // How the tables' loads went: the failure with "Retry" above the cards.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    // "Regenerate": only for a user who may change tables.
    Q_PROPERTY(bool canRegenerate READ canRegenerate NOTIFY permissionsChanged)

public:
    enum Role { KindRole = Qt::UserRole + 1, TitleRole, CountTextRole, CellsRole };

    explicit RestaurantQrCodesScreen(QObject *parent = nullptr);
    RestaurantQrCodesScreen(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString selectedAreaId() const { return m_areaId; }
    void setSelectedAreaId(const QString &id);
    double availableWidth() const { return m_width; }
    void setAvailableWidth(double w);
    int columns() const;
    QVariantList areaPills() const;
    // No table to show ("No tables found"); not while the tables were never loaded.
    bool empty() const;
    bool printingAll() const { return m_printingAll; }
    bool canPrintAll() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    bool canRegenerate() const { return m_rights.allows(quenmora::tables::updatePermission); }

    // Loads the tables and the areas (not awaited); the cards follow the lists.
    Q_INVOKABLE void open();
    // The text the table's code carries (its server link); empty when the table is gone or has
    // none.
    Q_INVOKABLE QString payload(const QString &tableId) const;
    // The payload on the clipboard, then "Table link copied".
    Q_INVOKABLE void copyLink(const QString &tableId);
    // The confirmation "Regenerate" opens first: {title, question, action}; empty for a table
    // that is gone.
    Q_INVOKABLE QVariantMap regenerateAsk(const QString &tableId) const;
    // A new QR code from the server, asked for by the table's id (once confirmed).
    Q_INVOKABLE void regenerate(const QString &tableId);
    Q_INVOKABLE void print(const QString &tableId);
    // Every table shown that is in service, one ticket after the other, going on past one that
    // fails (a table switched off gets none); then
    // "QR standees sent to printer" when all were printed, else the tables not printed, by code.
    // Ends without a word when no printer was connected.
    Q_INVOKABLE void printAll();
    // "Download": the app's save dialog, suggesting pngName(), then savePng() to the chosen file.
    Q_INVOKABLE void download(const QString &tableId);
    // The suggested file name of a table's picture: "QR-<code>.png".
    Q_INVOKABLE QString pngName(const QString &tableId) const;
    // Writes the table's QR code as a PNG to the chosen file; "<code> QR downloaded" once
    // written, an error banner otherwise.
    Q_INVOKABLE bool savePng(const QString &tableId, const QUrl &file);

    // Awaitable forms (tests).
    QCoro::Task<bool> runPrint(QString tableId);
    QCoro::Task<bool> runPrintAll();
    QCoro::Task<bool> runDownload(QString tableId);

Q_SIGNALS:
    void permissionsChanged();
    void selectionChanged();
    void layoutChanged();
    void rowsChanged();
    void printingAllChanged();

private:
    void rebuild();
    void relayout();
    // The rows with a card still without its link: their notes follow the tables' loading.
    void linkNotesChanged();
    const RestaurantTable *find(const QString &tableId) const;
    // The table when it has its server link; otherwise the error banner says so.
    const RestaurantTable *linked(const QString &tableId) const;
    QVariantMap cellOf(const RestaurantTable &t) const;

    FloorDomain &m_floor;
    quenmora::views::ActionRights m_rights;
    ListLoadNotice *m_loadNotice;
    quenmora::tables::TableLookups m_lookups;
    QString m_areaId;
    double m_width = 1200;
    bool m_printingAll = false;
    struct Group {
        QString areaName;
        QList<int> rows;
    };
    struct Row {
        int group = 0;
        bool heading = false;
        int first = 0;
        int count = 0;
    };
    QList<Group> m_groups;
    QList<Row> m_rows;
};
