#pragma once
#include "platform/PlatformServices.h"

namespace quenmora::host {

// Hands a finished PDF to the desktop's document viewer, which prints or shares it.
class PdfDocumentPrinting : public platform::DocumentPrinting {
    Q_OBJECT
public:
    using DocumentPrinting::DocumentPrinting;
    QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName) override;
};

}  // namespace quenmora::host
