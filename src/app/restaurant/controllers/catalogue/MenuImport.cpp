// Bulk import of menu items from a spreadsheet file.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;

QCoro::Task<bool> RestaurantController::bulkImportMenuItemsApi(std::optional<QByteArray> fileBytes, QString fileName,
                                                               std::optional<QString> filePath, QString kitchenStation)
{
    // The file is the server's to judge: its size and format are not checked here.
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

void RestaurantController::startBulkImportMenuItemsApi(const QByteArray &fileBytes, const QString &fileName,
                                                       const QString &filePath, const QString &kitchenStation,
                                                       const QJSValue &onDone)
{
    _start(bulkImportMenuItemsApi(fileBytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(fileBytes), fileName,
                                  filePath.isEmpty() ? std::nullopt : std::optional<QString>(filePath), kitchenStation),
           "bulkImportMenuItemsApi", onDone);
}
