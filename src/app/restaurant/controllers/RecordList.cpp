/*
 * Presents a list held elsewhere to QML through three callbacks (size, record at a row, clear) and
 * turns JSON records into QML values. The model stores no records, so whoever edits the list must
 * wrap the edit in the matching begin and end calls; the end calls then announce the new count and
 * the change.
 */
#include "restaurant/controllers/RecordList.h"

#include "restaurant/core/JsonRead.h"

RestaurantListModel::RestaurantListModel(QObject *parent) : QAbstractListModel(parent) {}

int RestaurantListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children under a valid parent, and before setSource() there are no rows.
    if (parent.isValid() || !m_size)
        return 0;
    return int(m_size());
}

QVariant RestaurantListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !m_at)
        return {};
    if (role == RecordRole || role == ModelDataRole || role == Qt::DisplayRole)
        return m_at(index.row());
    return {};
}

QHash<int, QByteArray> RestaurantListModel::roleNames() const
{
    return {{RecordRole, QByteArrayLiteral("record")}, {ModelDataRole, QByteArrayLiteral("modelData")}};
}

QVariant RestaurantListModel::get(int row) const
{
    if (row < 0 || row >= rowCount() || !m_at)
        return {};
    return m_at(row);
}

// Emits nothing: RecordList connects its list while that is still empty, so the row count stays 0.
void RestaurantListModel::setSource(SizeFn size, AtFn at, ClearFn clear)
{
    m_size = std::move(size);
    m_at = std::move(at);
    m_clear = std::move(clear);
}

void RestaurantListModel::clearSource()
{
    beginReplace();
    // Without a source the reset still runs, and changed() is still emitted.
    if (m_clear)
        m_clear();
    endReplace();
}

void RestaurantListModel::beginReplace() { beginResetModel(); }

void RestaurantListModel::endReplace()
{
    endResetModel();
    const int n = rowCount();
    // A reset may keep the size: replacing 3 records with 3 others emits changed() but not
    // countChanged().
    if (n != m_lastCount) {
        m_lastCount = n;
        Q_EMIT countChanged();
    }
    Q_EMIT changed();
}

void RestaurantListModel::beginInsert(qsizetype first, qsizetype last) { beginInsertRows({}, int(first), int(last)); }

void RestaurantListModel::endInsert()
{
    endInsertRows();
    // Kept current so that a later reset compares with the real count.
    m_lastCount = rowCount();
    Q_EMIT countChanged();
    Q_EMIT changed();
}

void RestaurantListModel::beginRemove(qsizetype first, qsizetype last) { beginRemoveRows({}, int(first), int(last)); }

void RestaurantListModel::endRemove()
{
    endRemoveRows();
    m_lastCount = rowCount();
    Q_EMIT countChanged();
    Q_EMIT changed();
}

void RestaurantListModel::rowsChanged(qsizetype first, qsizetype last)
{
    // An empty list is refreshed as (0, -1): there are no rows to name, but changed() must still
    // go out.
    if (last >= first)
        Q_EMIT dataChanged(index(int(first)), index(int(last)));
    Q_EMIT changed();
}

namespace quenmora::controller {

QVariant jsonToVariant(const quenmora::wire::Json &value)
{
    using quenmora::wire::Json;
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        // A null pointer reaches QML as null, whereas an invalid QVariant would be undefined.
        return QVariant::fromValue(nullptr);
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue<qint64>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        // Kept unsigned, since values above the signed 64-bit maximum would turn negative as
        // qint64.
        return QVariant::fromValue<quint64>(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return quenmora::wire::fromUtf8(value.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const auto &e : value)
            list.append(jsonToVariant(e));
        return list;
    }
    case Json::value_t::object: {
        // QVariantMap sorts by key, so the object's own property order is not kept.
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(quenmora::wire::fromUtf8(it.key()), jsonToVariant(it.value()));
        return map;
    }
    case Json::value_t::binary:
        // Binary values have no QML form here and give an invalid QVariant.
        break;
    }
    return {};
}

QVariant recordVariant(const quenmora::wire::Json &value) { return jsonToVariant(value); }
QVariant recordVariant(const QString &value) { return value; }

}  // namespace quenmora::controller
