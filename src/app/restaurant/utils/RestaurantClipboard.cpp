/*
 * Passes text to and from the system clipboard; without one, writing does nothing and reading
 * gives an empty string.
 */
#include "restaurant/utils/RestaurantClipboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

void RestaurantClipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString RestaurantClipboard::text()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        return clipboard->text();
    return {};
}
