#pragma once
// The customer pickup board's state: its own sample tokens (preparing and ready), the type
// filter, the chime flag and the one-second clock. Nothing here reads the controller or the
// server.
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include "restaurant/widgets/CompactToast.h"

#include <optional>


namespace quenmora::order_board {

struct Token {
    QString token;
    QString orderNumber;
    QString type;                  // "Dine In" or "Takeaway"
    std::optional<QString> table;
    QString time;                  // preparing: "3m ago"
    int itemsCount = 0;
    QString counter;               // ready only
    QString readyTime;             // ready only
    bool operator==(const Token &) const = default;
};

QList<Token> samplePreparing();
QList<Token> sampleReady();
// The record "+ New Order" appends, given the preparing list's length before it.
Token newSimulatedOrder(int preparingCount);
// The records the filter shows ("ALL", "Dine In" or "Takeaway"; exact).
QList<Token> filtered(const QList<Token> &tokens, const QString &filter);
// A tile's badge: the table (preparing) or counter (ready), else the type; "_" shown as spaces.
QString badgeText(const Token &token, bool ready);
// "hh:mm:ss AM" and "EEEE, d MMMM yyyy", in English.
QString clockText(const QDateTime &now);
QString dateText(const QDateTime &now);
// The two columns stand side by side from 720 wide.
inline bool sideBySide(double width) { return width >= 720; }

}  // namespace quenmora::order_board

class RestaurantOrderBoardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY boardChanged)
    Q_PROPERTY(bool chime READ chime WRITE setChime NOTIFY boardChanged)
    Q_PROPERTY(QVariantList preparing READ preparingVariant NOTIFY boardChanged)
    Q_PROPERTY(QVariantList ready READ readyVariant NOTIFY boardChanged)
    Q_PROPERTY(QString preparingCount READ preparingCount NOTIFY boardChanged)
    Q_PROPERTY(QString readyCount READ readyCount NOTIFY boardChanged)
    Q_PROPERTY(QString clock READ clock NOTIFY clockChanged)
    Q_PROPERTY(QString date READ date NOTIFY clockChanged)
    Q_PROPERTY(CompactToast *notice READ notice CONSTANT)

public:
    explicit RestaurantOrderBoardModel(QObject *parent = nullptr);

    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    bool chime() const { return m_chime; }
    void setChime(bool on);
    const QList<quenmora::order_board::Token> &preparingTokens() const { return m_preparing; }
    const QList<quenmora::order_board::Token> &readyTokens() const { return m_ready; }
    QVariantList preparingVariant() const;
    QVariantList readyVariant() const;
    // "<n> COOKING" and "<n> READY", counting what the filter shows.
    QString preparingCount() const;
    QString readyCount() const;
    QString clock() const { return quenmora::order_board::clockText(m_now); }
    QString date() const { return quenmora::order_board::dateText(m_now); }
    CompactToast *notice() const { return m_notice; }

    Q_INVOKABLE static bool sideBySide(double width) { return quenmora::order_board::sideBySide(width); }
    Q_INVOKABLE void addNewOrder();
    Q_INVOKABLE void markReady();
    // The clock's tick: the time of the run now.
    void tick();

Q_SIGNALS:
    void boardChanged();
    void clockChanged();

private:
    QString m_filter = QStringLiteral("ALL");
    bool m_chime = true;
    QList<quenmora::order_board::Token> m_preparing;
    QList<quenmora::order_board::Token> m_ready;
    QDateTime m_now;
    QTimer m_clock;
    CompactToast *m_notice;
};
