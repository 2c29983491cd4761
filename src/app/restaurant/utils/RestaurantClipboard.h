#pragma once
// The system clipboard, for the copy and export actions of the screens.
#include <QtCore/QString>

class RestaurantClipboard {
public:
    static void setText(const QString &text);
    static QString text();
};
