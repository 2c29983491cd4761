#pragma once
// The base of the list screens that show a held list through a search box: the search text and
// its key, the positions of the shown rows in the held list and their count. Each row's search
// texts are worked out once when the held list changes; every key is then matched against the
// kept texts. A screen adds its own roles, its other filters and its order.
#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

class RestaurantSearchListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)

public:
    explicit RestaurantSearchListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // What the rows are matched with; empty shows every row the other filters pass.
    const QString &searchKey() const { return m_key; }
    int count() const { return int(m_rows.size()); }
    // The position in the held list of a shown row, -1 outside the shown rows.
    int sourceRow(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1; }
    const QList<int> &shownRows() const { return m_rows; }

    // True when one of the texts holds the key (an empty key is in every text).
    static bool anyContains(const QStringList &texts, const QString &key);

Q_SIGNALS:
    void searchChanged();
    void listChanged();

protected:
    // The held list changed: its rows' search texts are worked out again, then the rows chosen.
    void reindex();
    // Another filter changed: the rows are chosen again from the kept texts.
    void refilter();

    virtual int sourceSize() const = 0;
    // The texts the key is looked for in, as they are compared (in lower case where the screen
    // ignores case).
    virtual QStringList searchTexts(int sourceRow) const = 0;
    // The screen's other filters (chips, drop-downs); every row passes by default.
    virtual bool passes(int sourceRow) const;
    // Called before the rows are chosen (e.g. to read the clock the filters use).
    virtual void prepare();
    // The chosen rows in the screen's order; the held order by default.
    virtual void arrange(QList<int> &rows) const;
    // The key of a typed text: trimmed, in lower case by default.
    virtual QString keyOf(const QString &text) const;

private:
    QString m_searchText;
    QString m_key;
    QList<QStringList> m_texts;
    QList<int> m_rows;
};
