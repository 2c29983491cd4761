#pragma once
// The payments screen: the search over the controller's payments (positions of the shown
// rows), their texts, the export to the clipboard and what opening a payment's order takes.
#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class RestaurantController;

class RestaurantPaymentsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY searchChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(bool loadingOnly READ loadingOnly NOTIFY listChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY listChanged)
    Q_PROPERTY(QString footerShownText READ footerShownText NOTIFY listChanged)
    Q_PROPERTY(QString footerTotalText READ footerTotalText NOTIFY listChanged)

public:
    enum Role {
        SerialRole = Qt::UserRole + 1,
        AmountTextRole,
        MethodLabelRole,
        MethodColorRole,
        MethodIconRole,
        TransactionCellRole,
        TransactionChipRole,
        OrderNumberRole,
        DateTextRole,
        CardDateTextRole,
        TimeTextRole,
    };

    explicit RestaurantPaymentsModel(QObject *parent = nullptr);
    explicit RestaurantPaymentsModel(RestaurantController *controller, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool hasKey() const { return !m_key.isEmpty(); }
    int count() const { return int(m_rows.size()); }
    bool loadingOnly() const;
    bool loading() const;
    QString loadError() const;
    QString footerShownText() const;
    QString footerTotalText() const;

    // The table from 720 logical pixels of width, the cards below.
    Q_INVOKABLE static bool useTable(qreal width) { return width >= 720; }
    // First show: the ledger is read afresh (the held payments show meanwhile).
    Q_INVOKABLE void open();
    // The refresh control, the bill panel's change and the retry after a failed load.
    Q_INVOKABLE void reload();
    // Copies the shown list to the clipboard with its banner; returns the text.
    Q_INVOKABLE QString exportCsv();
    // What the order's bill panel opens with: "orderId" (a number or null), "amount",
    // "orderNumber".
    Q_INVOKABLE QVariantMap orderArgs(int row) const;

Q_SIGNALS:
    void searchChanged();
    void listChanged();

private:
    void rebuild();
    RestaurantController &c() const { return *m_controller; }
    RestaurantController *m_controller;
    QString m_searchText;
    QString m_key;
    QList<int> m_rows;
};
