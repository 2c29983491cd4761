#pragma once
// The lists the screens scroll: C++ owns a QList of records, QML sees a list model over it.
//
// RecordList<T> is the holder the controller's code reads and writes; RestaurantListModel is
// the model QML binds to. The holder can be declared with a record type that is only
// forward-declared: the QList itself is created on the first write (where the record type is
// complete), so headers that merely hold lists need not include the record headers.
#include "restaurant/core/Json.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

template <class T>
class RecordList;

// A list model over one RecordList. Roles: "record" (and "modelData") give the whole record
// (a gadget, a text, or a JSON value as a map or list).
class RestaurantListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RecordRole = Qt::UserRole + 1, ModelDataRole };

    explicit RestaurantListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = RecordRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    // The record at row as a QML value; undefined out of range.
    Q_INVOKABLE QVariant get(int row) const;

Q_SIGNALS:
    void countChanged();
    // After every change of the list (replace, insert, remove, update, refresh).
    void changed();

protected:
    // For models over a list held elsewhere (a filtered view of a RecordList).
    template <class T>
    friend class RecordList;

    using SizeFn = std::function<qsizetype()>;
    using AtFn = std::function<QVariant(qsizetype)>;
    using ClearFn = std::function<void()>;
    void setSource(SizeFn size, AtFn at, ClearFn clear);
    // Empties the source list (one reset); works before the list was ever written.
    void clearSource();

    void beginReplace();
    void endReplace();
    void beginInsert(qsizetype first, qsizetype last);
    void endInsert();
    void beginRemove(qsizetype first, qsizetype last);
    void endRemove();
    void rowsChanged(qsizetype first, qsizetype last);

private:
    SizeFn m_size;
    AtFn m_at;
    ClearFn m_clear;
    int m_lastCount = 0;
};

namespace quenmora::controller {
// A JSON value as QML sees it: objects as maps (keys of the object), arrays as lists.
QVariant jsonToVariant(const quenmora::wire::Json &value);
QVariant recordVariant(const quenmora::wire::Json &value);
QVariant recordVariant(const QString &value);
template <class T>
QVariant recordVariant(const T &value)
{
    return QVariant::fromValue(value);
}
}  // namespace quenmora::controller

// Owns a QList<T> and keeps its model in step: replace() resets the model, single edits signal
// exactly the rows they touch. Every change emits the model's changed().
template <class T>
class RecordList {
public:
    explicit RecordList(QObject *modelParent) : m_model(new RestaurantListModel(modelParent)) {}
    ~RecordList() { delete m_model; }
    RecordList(const RecordList &) = delete;
    RecordList &operator=(const RecordList &) = delete;

    RestaurantListModel *model() const { return m_model; }

    // Reading. size(), isEmpty() and clear() work where the record type is only declared.
    const QList<T> &items() const { return m_data ? *m_data : empty(); }
    operator const QList<T> &() const { return items(); }
    qsizetype size() const { return m_model->rowCount(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    const T &at(qsizetype i) const { return items().at(i); }
    const T &operator[](qsizetype i) const { return items().at(i); }
    const T &first() const { return items().first(); }
    const T &last() const { return items().last(); }
    auto begin() const { return items().cbegin(); }
    auto end() const { return items().cend(); }
    // Index of the first record for which pred is true, or -1.
    template <class Pred>
    qsizetype indexWhere(Pred pred) const
    {
        const QList<T> &list = items();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (pred(list.at(i)))
                return i;
        }
        return -1;
    }

    // Writing. replace() is the wholesale assignment: one reset, one notification.
    void replace(QList<T> items)
    {
        QList<T> &list = data();
        m_model->beginReplace();
        list = std::move(items);
        m_model->endReplace();
    }
    void clear() { m_model->clearSource(); }
    void append(T item) { insert(size(), std::move(item)); }
    void prepend(T item) { insert(0, std::move(item)); }
    void insert(qsizetype i, T item)
    {
        QList<T> &list = data();
        i = qBound<qsizetype>(0, i, list.size());
        m_model->beginInsert(i, i);
        list.insert(i, std::move(item));
        m_model->endInsert();
    }
    void removeAt(qsizetype i)
    {
        QList<T> &list = data();
        if (i < 0 || i >= list.size())
            return;
        m_model->beginRemove(i, i);
        list.removeAt(i);
        m_model->endRemove();
    }
    // Puts item at index i in place of the record there.
    void update(qsizetype i, T item)
    {
        QList<T> &list = data();
        if (i < 0 || i >= list.size())
            return;
        list[i] = std::move(item);
        m_model->rowsChanged(i, i);
    }
    // Edits records in place through fn(QList<T> &), then refreshes the whole model (the
    // explicit refresh after an in-place change).
    template <class Fn>
    void edit(Fn &&fn)
    {
        QList<T> &list = data();
        m_model->beginReplace();
        std::forward<Fn>(fn)(list);
        m_model->endReplace();
    }
    // The explicit refresh: screens re-read every row.
    void refresh()
    {
        if (!isEmpty())
            m_model->rowsChanged(0, size() - 1);
        else
            m_model->rowsChanged(0, -1);
    }

private:
    static const QList<T> &empty()
    {
        static const QList<T> none;
        return none;
    }
    QList<T> &data()
    {
        if (!m_data) {
            m_data = std::make_shared<QList<T>>();
            QList<T> *list = m_data.get();
            m_model->setSource([list] { return list->size(); },
                               [list](qsizetype i) { return quenmora::controller::recordVariant(list->at(i)); },
                               [list] { list->clear(); });
        }
        return *m_data;
    }

    std::shared_ptr<QList<T>> m_data;
    RestaurantListModel *m_model;
};

// An optional record held by shared immutable value: empty, or one record. Like RecordList it
// can be declared with a forward-declared record type.
template <class T>
class RecordOptional {
public:
    RecordOptional() = default;
    RecordOptional(std::nullopt_t) {}
    RecordOptional(T value) : m_value(std::make_shared<const T>(std::move(value))), m_variant(&variantOf) {}
    RecordOptional(const std::optional<T> &value)
    {
        if (value)
            *this = RecordOptional(*value);
    }

    bool has_value() const { return bool(m_value); }
    explicit operator bool() const { return bool(m_value); }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }
    const T &value() const { return *m_value; }
    const T *get() const { return m_value.get(); }
    std::optional<T> toOptional() const { return m_value ? std::optional<T>(*m_value) : std::nullopt; }
    void reset() { m_value.reset(); }

    // The record for QML, or null when empty.
    QVariant variant() const { return m_value ? m_variant(m_value.get()) : QVariant::fromValue(nullptr); }
    // Same held object (assignment of the same value notifies nobody).
    bool sameAs(const RecordOptional &other) const { return m_value == other.m_value; }

private:
    static QVariant variantOf(const void *p) { return quenmora::controller::recordVariant(*static_cast<const T *>(p)); }

    std::shared_ptr<const T> m_value;
    QVariant (*m_variant)(const void *) = nullptr;
};

// A plain value created on first use, so that a header can hold a container of a
// forward-declared record (the controller's map of locally updated orders).
template <class T>
class LazyValue {
public:
    LazyValue() = default;
    LazyValue(const LazyValue &) = delete;
    LazyValue &operator=(const LazyValue &) = delete;

    T &get()
    {
        if (!m_value)
            m_value = std::make_shared<T>();
        return *m_value;
    }
    const T &get() const
    {
        static const T none;
        return m_value ? *m_value : none;
    }
    T &operator*() { return get(); }
    const T &operator*() const { return get(); }
    T *operator->() { return &get(); }
    const T *operator->() const { return &get(); }

private:
    std::shared_ptr<T> m_value;
};
