#pragma once
#include "platform/PlatformServices.h"

namespace quenmora::host {

// Document file picking through the desktop's open dialog.
class DialogFilePicking : public platform::FilePicking {
    Q_OBJECT
public:
    using FilePicking::FilePicking;
    QCoro::Task<platform::PickResult> pickFile(QString title, QStringList nameFilters) override;
    QCoro::Task<platform::PickResult> saveFile(QString title, QString suggestedName, QStringList nameFilters) override;
};

// Image selection through the desktop's open dialog. It takes no pictures with a camera (there
// is no camera capture on this desktop), so it offers none.
class DialogFileSelection : public platform::FileSelection {
    Q_OBJECT
public:
    using FileSelection::FileSelection;
    QCoro::Task<platform::PickResult> selectImage(QString title) override;
};

}  // namespace quenmora::host
