#pragma once
// The modifier groups screen: the groups held in memory as cards, and the "Create Modifier
// Group" dialog that appends one.
#include "restaurant/controllers/common/WriteGate.h"
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class RestaurantModifierGroup;

class RestaurantModifiersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, DescriptionRole, RequiredRole, ChoiceTextRole, OptionsRole };
    explicit RestaurantModifiersModel(QObject *parent = nullptr);
    RestaurantModifiersModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    // "Single Choice" or "Multi-Select".
    static QString choiceText(bool allowMultiple);
    // "+₹<whole rupees>" above 0, else "Free".
    static QString optionPriceText(double price);

Q_SIGNALS:
    void countChanged();

private:
    CatalogueDomain &m_catalogue;
};

// The dialog: every opening starts with empty texts, mandatory off and multiple selections on.
class RestaurantModifierGroupForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(bool mandatory MEMBER m_mandatory NOTIFY changed)
    Q_PROPERTY(bool allowMultiple MEMBER m_allowMultiple NOTIFY changed)
    // The group of this opening was added: "Save Group" takes no second tap.
    Q_PROPERTY(bool saved READ saved NOTIFY changed)

public:
    explicit RestaurantModifierGroupForm(QObject *parent = nullptr);
    RestaurantModifierGroupForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    Q_INVOKABLE void reset();
    // "Save Group": nothing for a blank name; otherwise the group is appended with its two
    // options and announced, once per opening. The dialog stays open either way.
    Q_INVOKABLE bool save();
    bool saved() const { return m_submission.busy(); }

Q_SIGNALS:
    void changed();

private:
    CatalogueDomain &m_catalogue;
    QString m_name, m_description;
    bool m_mandatory = false;
    bool m_allowMultiple = true;
    quenmora::controller::FormSubmission m_submission;
};
