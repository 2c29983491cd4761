#pragma once
// The expense categories screen: the held categories that pass the search (positions in the
// controller's list), the counts of the header and footer, delete; and the add and edit sheet.
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/widgets/RestaurantSearchListModel.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

class MoneyDomain;

class ListLoadNotice;
class RestaurantExpenseCategoriesModel : public RestaurantSearchListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY searchChanged)
    Q_PROPERTY(bool loadingOnly READ loadingOnly NOTIFY listChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY listChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY listChanged)
    Q_PROPERTY(QString footerShownText READ footerShownText NOTIFY listChanged)
    Q_PROPERTY(QString footerTotalText READ footerTotalText NOTIFY listChanged)
    // Add, update and delete: offered only to a user who may manage expenses.
    Q_PROPERTY(bool canManage READ canManage NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role { RecordRole = Qt::UserRole + 1, IdRole, NameRole, InitialRole, DescriptionRole, IsActiveRole,
                StatusTextRole, CreatedTextRole };

    explicit RestaurantExpenseCategoriesModel(QObject *parent = nullptr);
    RestaurantExpenseCategoriesModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasQuery() const { return !searchKey().isEmpty(); }
    bool loadingOnly() const;
    bool refreshing() const;
    QString badgeText() const;
    QString footerShownText() const;
    QString footerTotalText() const;
    bool canManage() const;

    // The opening load, without search.
    Q_INVOKABLE void open();
    // Reloads with the search text (none when empty).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE QVariant categoryAt(int row) const;
    // "Are you sure you want to delete "<name>"? This action cannot be undone."
    Q_INVOKABLE QString deleteMessage(int row) const;
    // Deletes a category (a record from categoryAt); deleteFinished tells whether the server accepted.
    Q_INVOKABLE void deleteCategory(const QVariant &category);

Q_SIGNALS:
    void deleteFinished(bool accepted);
    void permissionsChanged();

protected:
    int sourceSize() const override;
    QStringList searchTexts(int sourceRow) const override;

private:
    MoneyDomain &m_money;
    quenmora::views::ActionRights m_rights;
    ListLoadNotice *m_loadNotice;
};

// The add and edit sheet of a category. Messages show only after a press of the save button.
class RestaurantExpenseCategoryForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)

public:
    explicit RestaurantExpenseCategoryForm(QObject *parent = nullptr);
    RestaurantExpenseCategoryForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isEdit() const { return m_editing.has_value(); }
    QString nameError() const { return m_nameError; }

    Q_INVOKABLE void startAdd();
    // The edit sheet of a category (a RestaurantExpenseCategoryRecord).
    Q_INVOKABLE void startEdit(const QVariant &category);
    // Checks the name (its message shows under the field), then adds or updates.
    Q_INVOKABLE void save();
    QCoro::Task<bool> submit();

Q_SIGNALS:
    void changed();
    void finished(bool accepted);

private:
    MoneyDomain &m_money;
    quenmora::views::ActionRights m_rights;
    std::optional<QString> m_editing;
    QString m_name, m_description, m_nameError;
};
