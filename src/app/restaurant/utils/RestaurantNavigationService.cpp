/*
 * Keeps the list of page names and announces each move. Every change updates the list first, then
 * emits pagesChanged, then the request the navigator performs, so a handler of either signal reads
 * the new stack.
 */
#include "restaurant/utils/RestaurantNavigationService.h"

#include <QtQml/QQmlEngine>

RestaurantNavigationService::RestaurantNavigationService(QObject *parent) : QObject(parent) {}

RestaurantNavigationService *RestaurantNavigationService::instance()
{
    static RestaurantNavigationService *service = new RestaurantNavigationService(nullptr);
    return service;
}

RestaurantNavigationService *RestaurantNavigationService::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void RestaurantNavigationService::setFirstPage(const QString &screen)
{
    m_pages = {screen};
    Q_EMIT pagesChanged();
    Q_EMIT replaceAllRequested(screen);
}

void RestaurantNavigationService::navigateToWidget(const QString &screen)
{
    // A double click on a link pushes one page, as the first call has already put the name on top.
    if (topPage() == screen)
        return;
    m_pages.append(screen);
    Q_EMIT pagesChanged();
    Q_EMIT pushRequested(screen);
}

void RestaurantNavigationService::navigateReplacementToWidget()
{
    // From login and register the list becomes login and login: the depth stays 2. An empty list
    // gets its first page.
    if (m_pages.isEmpty())
        m_pages.append(loginScreen);
    else
        m_pages.last() = loginScreen;
    Q_EMIT pagesChanged();
    Q_EMIT replaceTopRequested(loginScreen);
}

void RestaurantNavigationService::replaceAllWith(const QString &screen)
{
    m_pages = {screen};
    Q_EMIT pagesChanged();
    Q_EMIT replaceAllRequested(screen);
}

bool RestaurantNavigationService::back()
{
    if (m_pages.size() <= 1)
        return false;
    m_pages.removeLast();
    Q_EMIT pagesChanged();
    Q_EMIT popRequested();
    return true;
}
