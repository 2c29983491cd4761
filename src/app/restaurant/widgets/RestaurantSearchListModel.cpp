/*
 * Filters a held list into a list of positions: rows whose cached texts contain the key and that
 * pass the subclass's filters are collected, ordered and published in one model reset. A subclass
 * calls reindex() when its list changes and refilter() when only another filter does; the first
 * ends in the second.
 */
#include "restaurant/widgets/RestaurantSearchListModel.h"

RestaurantSearchListModel::RestaurantSearchListModel(QObject *parent) : QAbstractListModel(parent) {}

int RestaurantSearchListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

bool RestaurantSearchListModel::anyContains(const QStringList &texts, const QString &key)
{
    if (key.isEmpty())
        return true;
    for (const QString &text : texts) {
        if (text.contains(key))
            return true;
    }
    return false;
}

bool RestaurantSearchListModel::passes(int) const { return true; }

void RestaurantSearchListModel::prepare() {}

void RestaurantSearchListModel::arrange(QList<int> &) const {}

QString RestaurantSearchListModel::keyOf(const QString &text) const { return text.trimmed().toLower(); }

void RestaurantSearchListModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    const QString key = keyOf(text);
    // With the default keyOf(), going from "ab" to "Ab " changes the text but not the key, so the
    // new text is announced without resetting the rows.
    const bool keyChanged = key != m_key;
    m_key = key;
    Q_EMIT searchChanged();
    if (keyChanged)
        refilter();
}

void RestaurantSearchListModel::reindex()
{
    const int size = sourceSize();
    QList<QStringList> texts;
    texts.reserve(size);
    for (int i = 0; i < size; ++i)
        texts.append(searchTexts(i));
    m_texts = std::move(texts);
    refilter();
}

void RestaurantSearchListModel::refilter()
{
    prepare();
    QList<int> rows;
    for (int i = 0; i < m_texts.size(); ++i) {
        if (anyContains(m_texts.at(i), m_key) && passes(i))
            rows.append(i);
    }
    arrange(rows);
    // The hooks have run by now, so only the swap happens inside the reset.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT listChanged();
}
