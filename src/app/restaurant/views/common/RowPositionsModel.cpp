/*
 * Maps places on screen to positions in the owner's rows and fetches a row's fields through
 * m_fields when asked. Positions are not checked against the source, so the owner must supply ones
 * that m_fields can read. setPositions() resets the view, while filterTo() changes it in place.
 */
#include "restaurant/views/common/RowPositionsModel.h"

RowPositionsModel::RowPositionsModel(RowFields fields, QObject *parent)
    : QAbstractListModel(parent), m_fields(std::move(fields))
{
}

int RowPositionsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_positions.size());
}

QVariant RowPositionsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_positions.size())
        return {};
    if (role == IndexRole)
        return index.row();
    if (role == RowRole && m_fields)
        return m_fields(m_positions.at(index.row()));
    return {};
}

QHash<int, QByteArray> RowPositionsModel::roleNames() const
{
    return {{RowRole, "row"}, {IndexRole, "index"}};
}

QVariantMap RowPositionsModel::get(int index) const
{
    if (index < 0 || index >= m_positions.size() || !m_fields)
        return {};
    return m_fields(m_positions.at(index));
}

void RowPositionsModel::setPositions(QList<qsizetype> positions)
{
    const bool countChanges = positions.size() != m_positions.size();
    beginResetModel();
    m_positions = std::move(positions);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void RowPositionsModel::filterTo(const QList<qsizetype> &next)
{
    // Going from {0,1,2,3,4} to {0,2,4}, three places are shared and place 0 matches, so first is
    // 1 and last is 2. Rows 3 and 4 are removed, then places 1 and 2 are overwritten and
    // announced.
    const qsizetype before = m_positions.size();
    const qsizetype shared = std::min(before, next.size());
    qsizetype first = 0;
    while (first < shared && m_positions.at(first) == next.at(first))
        ++first;
    qsizetype last = shared - 1;
    while (last >= first && m_positions.at(last) == next.at(last))
        --last;
    if (next.size() < before) {
        beginRemoveRows({}, int(next.size()), int(before - 1));
        m_positions.resize(next.size());
        endRemoveRows();
    }
    if (first <= last) {
        std::copy(next.cbegin() + first, next.cbegin() + last + 1, m_positions.begin() + first);
        Q_EMIT dataChanged(index(int(first)), index(int(last)));
    }
    // The shared places already equal next here, so assigning the whole list adds only the
    // announced tail.
    if (next.size() > m_positions.size()) {
        beginInsertRows({}, int(m_positions.size()), int(next.size() - 1));
        m_positions = next;
        endInsertRows();
    }
    if (next.size() != before)
        Q_EMIT countChanged();
}
