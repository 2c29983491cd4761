#pragma once
// The item categories screen: the categories that pass the search (positions in the
// controller's list), their texts, the checks of the add and rename dialogs and the changes
// behind their permissions; and the rows of the sort dialog over the whole list.
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class AdminDomain;

class ListLoadNotice;
class RestaurantCategoriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(QString query READ query NOTIFY searchChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY listChanged)
    Q_PROPERTY(QString shownText READ shownText NOTIFY listChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY listChanged)
    // The empty panel's line; empty while rows show.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    // The empty panel offers "Add Item Category" only without a search.
    Q_PROPERTY(bool emptyOffersAdd READ emptyOffersAdd NOTIFY listChanged)
    // Add, rename and delete: each only with its permission.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role { CategoryIdRole = Qt::UserRole + 1, NameRole, CountTextRole };
    explicit RestaurantCategoriesModel(QObject *parent = nullptr);
    RestaurantCategoriesModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString query() const { return m_query; }
    int count() const { return int(m_rows.size()); }
    int totalCount() const;
    QString shownText() const;
    QString totalText() const;
    QString emptyText() const;
    bool emptyOffersAdd() const { return m_rows.isEmpty() && m_query.isEmpty(); }
    bool canCreate() const { return m_rights.allows(quenmora::permissions::createMenu); }
    bool canUpdate() const { return m_rights.allows(quenmora::permissions::updateMenu); }
    bool canDelete() const { return m_rights.allows(quenmora::permissions::deleteMenu); }
    Q_INVOKABLE bool isNarrow(double width) const;

    // The catalogue reload with its busy flag, then the categories.
    Q_INVOKABLE void open();
    // "Please enter category name" for a blank name, else empty.
    Q_INVOKABLE QString nameError(const QString &name) const;
    // Valid names only: the change starts without waiting (its banner tells the outcome).
    Q_INVOKABLE void addCategory(const QString &name);
    Q_INVOKABLE void renameCategory(const QString &categoryId, const QString &name);
    // The add (no id) or rename dialog's "Save": nameSaved(opening, accepted) follows once the
    // server answered, so that the dialog stays open with the name until the server took it.
    Q_INVOKABLE void saveName(const QString &categoryId, const QString &name, int opening);
    Q_INVOKABLE void deleteCategory(const QString &categoryId);
    Q_INVOKABLE QString deleteMessage(const QString &name) const;

Q_SIGNALS:
    void searchChanged();
    void listChanged();
    void permissionsChanged();
    void nameSaved(int opening, bool accepted);

private:
    void rebuild();
    CatalogueDomain &m_catalogue;
    AdminDomain &m_admin;
    quenmora::views::ActionRights m_rights;
    QString m_searchText, m_query;
    QList<int> m_rows;
    ListLoadNotice *m_loadNotice;
};

// The rows of the sort dialog: every category in the controller's order; a drop moves one.
class RestaurantCategorySortModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // What a drag does: the order is this screen's until the categories load again.
    Q_PROPERTY(QString hintText READ hintText CONSTANT)

public:
    enum Role { CategoryIdRole = Qt::UserRole + 1, PositionTextRole, NameRole, BadgeTextRole };
    explicit RestaurantCategorySortModel(QObject *parent = nullptr);
    RestaurantCategorySortModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }
    static QString hintText();

    // A drop: the dragged row's old position and the slot (0 to count) it was dropped into.
    Q_INVOKABLE void move(int oldPosition, int slot);

Q_SIGNALS:
    void countChanged();

private:
    CatalogueDomain &m_catalogue;
};
