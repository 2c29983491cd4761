#pragma once
// Whole-page moves on the global navigator: the sign-in screen pushes the sign-up and password
// reset pages, their links replace them with a sign-in page, a sign-in replaces the whole stack
// with the desktop shell, and a sign-out replaces it with the sign-in page (RestaurantPageStack,
// which also makes the navigator follow the requests). The service keeps the names of the pages
// so that a request for the page already on top is ignored at once, before the navigator has
// drawn anything.
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

class RestaurantNavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(QString topPage READ topPage NOTIFY pagesChanged)

public:
    static inline const QString loginScreen = QStringLiteral("RestaurantLoginScreen");
    static inline const QString registerScreen = QStringLiteral("RestaurantRegisterScreen");
    static inline const QString forgotPasswordScreen = QStringLiteral("RestaurantForgotPasswordScreen");
    static inline const QString desktopShell = QStringLiteral("RestaurantDesktopShell");

    // No default constructor: QML takes the run's instance through create().
    explicit RestaurantNavigationService(QObject *parent);
    static RestaurantNavigationService *instance();
    static RestaurantNavigationService *create(class QQmlEngine *, class QJSEngine *);

    QStringList pages() const { return m_pages; }
    QString topPage() const { return m_pages.isEmpty() ? QString() : m_pages.constLast(); }

    // The first page of the run (start-up's choice).
    Q_INVOKABLE void setFirstPage(const QString &screen);
    // Pushes the screen as a new page; ignored when it is already the top page.
    Q_INVOKABLE void navigateToWidget(const QString &screen);
    // Replaces the top page with a new sign-in screen.
    Q_INVOKABLE void navigateReplacementToWidget();
    // Replaces the whole stack with one page (the shell after a sign-in, a sign-up or the guest entry).
    Q_INVOKABLE void replaceAllWith(const QString &screen);
    // A back request on the page stack: pops the top page unless it is the only one.
    Q_INVOKABLE bool back();

Q_SIGNALS:
    void pagesChanged();
    void pushRequested(const QString &screen);
    void replaceTopRequested(const QString &screen);
    void replaceAllRequested(const QString &screen);
    void popRequested();

private:
    QStringList m_pages;
};
