// Bulk import of menu items from a spreadsheet file.
#include "restaurant/controllers/catalogue/CataloguePart.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtCore/QFileInfo>

using namespace quenmora::controller;

QCoro::Task<bool> CataloguePart::bulkImportMenuItemsApi(std::optional<QByteArray> fileBytes, QString fileName,
                                                               std::optional<QString> filePath, QString kitchenStation)
{
    // The file's format is the server's to judge; its size is bounded before anything is sent.
    const qint64 size = fileBytes && !fileBytes->isEmpty() ? fileBytes->size()
                        : filePath && !filePath->isEmpty() ? QFileInfo(*filePath).size()
                                                             : 0;
    if (size > kMaxImportFileBytes) {
        RestaurantSnackbar::error(importFileTooLargeText());
        co_return false;
    }
    const Operation op{.name = "bulkImportMenuItemsApi",
                       .successText = QStringLiteral("Menu items imported successfully!"),
                       .failureText = QStringLiteral("Bulk import failed"),
                       .exceptionPrefix = QStringLiteral("Error importing menu items: "),
                       .busy = [this](bool on) { setIsMenuLoading(on); }};
    const Request request = [fileBytes, fileName, filePath, kitchenStation](RestaurantApiService &api) {
        return api.bulkImportMenuItems(fileBytes, fileName, filePath, kitchenStation);
    };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        _start(fetchMenuItemsApi(false), "fetchMenuItemsApi");
        co_return;
    };
    co_return co_await _runOperation(op, request, reload);
}

QString CataloguePart::importFileTooLargeText()
{
    return QStringLiteral("The file is larger than 10 MB. Choose a smaller file.");
}
