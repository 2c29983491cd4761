#pragma once
// The reports hub: a fixed overview page with report chips, four sample metric cards and a
// sample list of top dishes. It reads no data.
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class RestaurantReportsHubModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedReport READ selectedReport NOTIFY selectedReportChanged)
    Q_PROPERTY(QStringList reportTypes READ reportTypes CONSTANT)
    // {title, value, subtitle, colour}
    Q_PROPERTY(QVariantList metricCards READ metricCards CONSTANT)
    // {rankText, name, detail, revenueText}
    Q_PROPERTY(QVariantList topDishes READ topDishes CONSTANT)

public:
    explicit RestaurantReportsHubModel(QObject *parent = nullptr);

    QString selectedReport() const { return m_selectedReport; }
    static QStringList reportTypes();
    static QVariantList metricCards();
    static QVariantList topDishes();

    // A chip tap selects its report; tapping the selected chip keeps it selected.
    Q_INVOKABLE void selectReport(const QString &report);

Q_SIGNALS:
    void selectedReportChanged();

private:
    QString m_selectedReport = QStringLiteral("Sales Summary");
};
