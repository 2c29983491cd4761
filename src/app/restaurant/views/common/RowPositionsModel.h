#pragma once
// A list model of positions into rows its owner keeps (a report's parsed rows, a sheet's
// orders, the POS grid's dishes), so that a search or a sort never copies the rows themselves.
// Role "row" gives the display fields of one row (a map), "index" its place on screen; a
// subclass may give roles of its own instead.
#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class RowPositionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using RowFields = std::function<QVariantMap(qsizetype source)>;
    enum Role { RowRole = Qt::UserRole + 1, IndexRole };

    explicit RowPositionsModel(RowFields fields, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = RowRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_positions.size()); }
    // The display fields of the row on screen at index; an empty map out of range.
    Q_INVOKABLE QVariantMap get(int index) const;
    const QList<qsizetype> &positions() const { return m_positions; }
    // Shows these rows (one reset): for rows that changed themselves.
    void setPositions(QList<qsizetype> positions);
    // Shows these rows of the same source (a new search or filter): the places both lists share
    // keep their delegates (a place whose row changed is read again), places only the longer
    // list has are taken out or put in at the end.
    void filterTo(const QList<qsizetype> &positions);

Q_SIGNALS:
    void countChanged();

private:
    RowFields m_fields;
    QList<qsizetype> m_positions;
};
