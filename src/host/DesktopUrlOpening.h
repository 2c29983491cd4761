#pragma once
#include "platform/PlatformServices.h"

namespace quenmora::host {

// Opens web links in the system browser or messaging application.
class DesktopUrlOpening : public platform::UrlOpening {
    Q_OBJECT
public:
    using UrlOpening::UrlOpening;
    bool openUrl(const QUrl &url, QString *error = nullptr) override;
};

}  // namespace quenmora::host
