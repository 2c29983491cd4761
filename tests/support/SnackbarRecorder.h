/*
 * Collects banner requests by installing itself as the snackbar listener for its lifetime, and
 * leaves no listener and a reset banner queue behind. Tests read the list as text lines and can
 * empty it between steps.
 */
#pragma once
// Records every banner request while alive.
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtCore/QList>

namespace quenmora::test {

class SnackbarRecorder {
public:
    SnackbarRecorder()
    {
        RestaurantSnackbar::setListener([this](const RestaurantSnackbar::Request &r) { requests.append(r); });
    }
    ~SnackbarRecorder()
    {
        RestaurantSnackbar::setListener(nullptr);
        RestaurantSnackbarQueue::instance()->reset();
    }
    // The listener holds this object's address, so a copy would record nothing, and its destructor
    // would remove the original's listener.
    SnackbarRecorder(const SnackbarRecorder &) = delete;
    SnackbarRecorder &operator=(const SnackbarRecorder &) = delete;

    QList<RestaurantSnackbar::Request> requests;

    // "success: text" lines, in order: handy for comparisons.
    QStringList lines() const
    {
        QStringList out;
        for (const auto &r : requests)
            out.append(styleName(r.style) + QStringLiteral(": ") + r.message);
        return out;
    }
    // An empty list gives a null string, since constLast() needs an element.
    QString last() const { return lines().isEmpty() ? QString() : lines().constLast(); }
    void clear() { requests.clear(); }

    static QString styleName(RestaurantSnackbar::Style s)
    {
        switch (s) {
        case RestaurantSnackbar::Style::success: return QStringLiteral("success");
        case RestaurantSnackbar::Style::error: return QStringLiteral("error");
        case RestaurantSnackbar::Style::info: return QStringLiteral("info");
        case RestaurantSnackbar::Style::warning: return QStringLiteral("warning");
        case RestaurantSnackbar::Style::custom: break;
        }
        // Reached for custom, and for a value outside the enum.
        return QStringLiteral("custom");
    }
};

}  // namespace quenmora::test
