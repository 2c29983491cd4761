#pragma once
// The view model of the table selection dialog: area chips, status pills, the search, the table
// cards with their codes and badges, the assignment and the footer.
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/RowPositionsModel.h"
#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class CartDomain;
class FloorDomain;
struct RestaurantTable;
struct RestaurantArea;

class PosTableDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Chips {label, count, selected}: computed when the dialog opens, when the tables change and
    // after each area or status choice.
    Q_PROPERTY(QVariantList areaChips READ areaChips NOTIFY filtersChanged)
    // Pills {name, text, color, selected}: "All", "Available", "Occupied".
    Q_PROPERTY(QVariantList statusPills READ statusPills NOTIFY changed)
    // Rows {source, code, area, capacity, badgeText, badgeColor, selected} of the tables shown;
    // source is the table's row in the floor's tables.
    Q_PROPERTY(RowPositionsModel *cards READ cards CONSTANT)
    Q_PROPERTY(QString footerText READ footerText NOTIFY changed)
    Q_PROPERTY(bool hasAssignment READ hasAssignment NOTIFY changed)
    Q_PROPERTY(bool showsClear READ showsClear NOTIFY searchChanged)

public:
    explicit PosTableDialogModel(QObject *parent = nullptr);
    PosTableDialogModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    struct Chip {
        QString label;
        int count = 0;
        bool operator==(const Chip &) const = default;
    };
    // "All Areas", the tables' area names, then the areas' names not yet listed.
    static QList<Chip> areaChipsOf(const QList<RestaurantTable> &tables, const QList<RestaurantArea> &areas);
    // Whether a table passes the area, status ("All", "Available", "Occupied") and search filters.
    static bool passes(const RestaurantTable &table, const QString &area, const QString &status, const QString &query);
    // The table's name by its code (the floor's rule, TableCode.h).
    static QString cardCode(const QString &code);
    // The card's badge: "Selected", the running bill, "Occupied", "Reserved" or "Available".
    struct Badge {
        QString text;
        QColor color;
        bool selected = false;
    };
    static Badge badgeOf(const RestaurantTable &table, bool selected);

    QVariantList areaChips() const;
    QVariantList statusPills() const;
    RowPositionsModel *cards() const { return m_cards; }
    QString footerText() const;
    bool hasAssignment() const;
    bool showsClear() const { return !m_query.isEmpty(); }

    // A new opening: all areas, all statuses, no search; the tables are reloaded.
    Q_INVOKABLE void begin();
    Q_INVOKABLE void chooseArea(const QString &label);
    Q_INVOKABLE void toggleStatus(const QString &name);
    Q_INVOKABLE void setSearchText(const QString &text);
    // The table of tables() at that row: assigned with its seats as the guest count.
    Q_INVOKABLE void choose(int row);

Q_SIGNALS:
    void changed();
    void filtersChanged();
    void searchChanged();
    void closeRequested();

private:
    // What the filters compare, lower-cased once per change of the tables.
    struct Texts {
        QString code, area, areaKey;
        static Texts of(const RestaurantTable &table);
        bool pass(const RestaurantTable &table, const QString &areaKey, const QString &status,
                  const QString &loweredQuery) const;
    };
    // The tables changed: their texts, the chips and the cards again.
    void reload();
    QList<qsizetype> passing() const;
    QVariantMap cardOf(qsizetype source) const;

    CatalogueDomain &m_catalogue;
    CartDomain &m_cart;
    FloorDomain &m_floor;
    QString m_area = QStringLiteral("All Areas");
    QString m_status = QStringLiteral("All");
    QString m_query;  // lower-cased
    QList<Chip> m_chips;
    QList<Texts> m_texts;
    RowPositionsModel *m_cards;
};
