/*
 * Serves the modifier groups screen from one shared place, the catalogue's group list: the model
 * reads it for the cards and the form appends to it. The model keeps no copy of the groups, so
 * rowCount and data look them up at each call, and a change signal from the catalogue makes it
 * reset. The form holds the dialog's fields until save turns them into a group. Call reset when
 * the dialog opens, as it clears the fields and restarts the submission that limits save to one
 * group per opening.
 */
#include "restaurant/views/modifiers/RestaurantModifiersModel.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"

#include <cmath>

// QML creates the type with a parent alone, so this constructor supplies the app's own domains;
// the other one lets a caller pass different ones.
RestaurantModifiersModel::RestaurantModifiersModel(QObject *parent)
    : RestaurantModifiersModel(quenmora::views::appDomains(), parent)
{
}

// The catalogue is held by reference and not owned, so it must outlive the model.
RestaurantModifiersModel::RestaurantModifiersModel(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(domains.catalogue)
{
    connect(m_catalogue.modifierGroupsModel(), &RestaurantListModel::changed, this, [this] {
        // A full reset makes views read all rows again, and countChanged follows it so that
        // bindings on count see the new size.
        beginResetModel();
        endResetModel();
        Q_EMIT countChanged();
    });
}

int RestaurantModifiersModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_catalogue.modifierGroups().size());
}

QHash<int, QByteArray> RestaurantModifiersModel::roleNames() const
{
    return {{NameRole, "name"}, {DescriptionRole, "description"}, {RequiredRole, "isRequired"},
            {ChoiceTextRole, "choiceText"}, {OptionsRole, "options"}};
}

QVariant RestaurantModifiersModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value, which covers a view that still asks for a row after
    // the list has shrunk.
    if (!index.isValid() || index.row() >= m_catalogue.modifierGroups().size())
        return {};
    const RestaurantModifierGroup &g = m_catalogue.modifierGroups().at(index.row());
    switch (role) {
    case NameRole: return g.name;
    case DescriptionRole: return g.description;
    case RequiredRole: return g.isRequired;
    case ChoiceTextRole: return choiceText(g.allowMultiple);
    case OptionsRole: {
        // Options go to QML as maps read by key. "paid" uses the same above-zero test as
        // optionPriceText, so flag and text agree.
        QVariantList options;
        for (const RestaurantModifierItem &o : g.options)
            options.append(QVariantMap{{QStringLiteral("name"), o.name},
                                       {QStringLiteral("priceText"), optionPriceText(o.price)},
                                       {QStringLiteral("paid"), o.price > 0}});
        return options;
    }
    default: return {};
    }
}

QString RestaurantModifiersModel::choiceText(bool allowMultiple)
{
    return allowMultiple ? QStringLiteral("Multi-Select") : QStringLiteral("Single Choice");
}

QString RestaurantModifiersModel::optionPriceText(double price)
{
    return price > 0 ? QLatin1Char('+') + quenmora::money::plainRupees(price, 0) : QStringLiteral("Free");
}

RestaurantModifierGroupForm::RestaurantModifierGroupForm(QObject *parent)
    : RestaurantModifierGroupForm(quenmora::views::appDomains(), parent)
{
}

RestaurantModifierGroupForm::RestaurantModifierGroupForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue)
{
}

void RestaurantModifierGroupForm::reset()
{
    m_submission.restart();
    m_name.clear();
    m_description.clear();
    m_mandatory = false;
    m_allowMultiple = true;
    Q_EMIT changed();
}

bool RestaurantModifierGroupForm::save()
{
    const QString name = m_name.trimmed();
    // The name is checked before the submission begins, so a tap with a blank name does not use up
    // this opening's one save.
    if (name.isEmpty())
        return false;
    // One group per opening of the dialog.
    if (!m_submission.begin())
        return false;
    m_submission.end(true);
    // saved() reads the submission's state, so changed is emitted after that state moves to let
    // the button's binding read it again.
    Q_EMIT changed();
    const QString description = m_description.trimmed();
    RestaurantModifierGroup group;
    group.name = name;
    group.description = description.isEmpty() ? QStringLiteral("Addon options") : description;
    group.isRequired = m_mandatory;
    group.allowMultiple = m_allowMultiple;
    auto option = [](const char *id, const char *optionName, double price) {
        RestaurantModifierItem item;
        item.id = QString::fromLatin1(id);
        item.name = QString::fromLatin1(optionName);
        item.price = price;
        return item;
    };
    // Both options are fixed: the first, at 0, shows as "Free" and the second as "+₹40".
    group.options = {option("opt_new_1", "Regular Portion", 0), option("opt_new_2", "Extra Premium Portion", 40)};
    m_catalogue.modifierGroups().append(group);
    RestaurantSnackbar::success(name + QStringLiteral(" added to modifiers"));
    return true;
}
