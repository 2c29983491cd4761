/*
 * Hands a link to the desktop's default handler once isAllowed() accepts it; on failure, a reason
 * is written if the caller passed a place for it.
 */
#include "DesktopUrlOpening.h"

#include <QtGui/QDesktopServices>

namespace quenmora::host {

bool DesktopUrlOpening::openUrl(const QUrl &url, QString *error)
{
    if (!isAllowed(url)) {
        if (error)
            *error = QStringLiteral("Only web links can be opened");
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        if (error)
            *error = QStringLiteral("No application could open the link");
        return false;
    }
    return true;
}

}  // namespace quenmora::host
