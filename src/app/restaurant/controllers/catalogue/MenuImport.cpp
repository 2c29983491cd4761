// Bulk import of menu items from a spreadsheet file.
#include "restaurant/controllers/catalogue/CatalogueDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QFileInfo>

#include <memory>

using namespace quenmora::controller;

namespace {

// The request's answer, kept for the caller as well.
QCoro::Task<quenmora::api::Reply> keptAnswer(QCoro::Task<quenmora::api::Reply> request, std::shared_ptr<Json> into)
{
    quenmora::api::Reply reply = co_await std::move(request);
    *into = reply;
    co_return reply;
}

// The rows the server skipped, each with its reason, from an accepted or a refused answer.
QStringList skippedRowsOf(const Json &reply)
{
    const Json *rows = quenmora::wire::present(reply, "row_errors");
    if (!rows || !rows->is_array()) {
        const Json *errors = quenmora::wire::present(reply, "errors");
        rows = errors && errors->is_object() ? quenmora::wire::present(*errors, "rows") : nullptr;
    }
    return trimmedTexts(rows).value_or(QStringList{});
}

// Why the server refused the file as a whole: its field errors name a file part and list no
// rows. Its message, else the part's first error; empty for any other answer.
QString fileRefusalOf(const Json &reply)
{
    const Json *errors = quenmora::wire::present(reply, "errors");
    if (!errors || !errors->is_object() || quenmora::wire::present(*errors, "rows"))
        return {};
    for (const char *part : {"file", "csv_file", "upload_file"}) {
        const Json *said = quenmora::wire::present(*errors, part);
        if (!said)
            continue;
        if (const Json *message = quenmora::wire::present(reply, "message"); message && message->is_string()) {
            const QString text = QString::fromStdString(message->get<std::string>()).trimmed();
            if (!text.isEmpty())
                return text;
        }
        QStringList texts = trimmedTexts(said).value_or(QStringList{});
        if (said->is_string())
            texts.append(quenmora::wire::textForm(*said).trimmed());
        texts.removeAll(QString());
        return texts.isEmpty() ? QStringLiteral("The file was refused.") : texts.first();
    }
    return {};
}

// An import only adds dishes: one whose answer was lost took effect when the server lists dishes
// that were not there before it was sent. found: how many.
ReadBack importedDishes(ListRead dishes, std::function<std::optional<QSet<QString>>()> knownIds,
                        std::shared_ptr<int> found)
{
    auto before = std::make_shared<std::optional<QSet<QString>>>();
    ReadBack readBack;
    readBack.kind = ReadBack::Kind::create;
    readBack.note = [before, dishes, knownIds = std::move(knownIds)]() -> QCoro::Task<> {
        *before = knownIds();
        if (*before)
            co_return;
        const std::optional<QList<Json>> listed = co_await dishes();
        if (!listed)
            co_return;
        QSet<QString> ids;
        for (const Json &dish : *listed)
            ids.insert(recordId(dish));
        *before = std::move(ids);
    };
    readBack.check = [before, dishes, found]() -> QCoro::Task<ReadBackResult> {
        const std::optional<QList<Json>> now = co_await dishes();
        if (!now || !*before)
            co_return ReadBackResult{};
        int added = 0;
        for (const Json &dish : *now)
            if (!(*before)->contains(recordId(dish)))
                ++added;
        *found = added;
        co_return ReadBackResult{added > 0 ? Held::done : Held::notDone, std::nullopt};
    };
    return readBack;
}

}  // namespace

QCoro::Task<bool> CatalogueDomain::bulkImportMenuItemsApi(std::optional<QByteArray> fileBytes, QString fileName,
                                                               std::optional<QString> filePath, QString kitchenStation)
{
    QCoro::Task<ImportOutcome> import = bulkImportMenuItems(std::move(fileBytes), std::move(fileName),
                                                            std::move(filePath), std::move(kitchenStation));
    const ImportOutcome outcome = co_await std::move(import);
    co_return outcome.accepted;
}

QCoro::Task<CatalogueDomain::ImportOutcome> CatalogueDomain::bulkImportMenuItems(std::optional<QByteArray> fileBytes,
                                                                             QString fileName,
                                                                             std::optional<QString> filePath,
                                                                             QString kitchenStation)
{
    // The file's format is the server's to judge; its size is bounded before anything is sent.
    const qint64 size = fileBytes && !fileBytes->isEmpty() ? fileBytes->size()
                        : filePath && !filePath->isEmpty() ? QFileInfo(*filePath).size()
                                                             : 0;
    if (size > kMaxImportFileBytes) {
        reportError(importFileTooLargeText());
        co_return ImportOutcome{};
    }
    auto found = std::make_shared<int>(-1);
    const Operation op{.name = "bulkImportMenuItemsApi",
                       .successText = QStringLiteral("Menu items imported successfully!"),
                       .failureText = QStringLiteral("Bulk import failed"),
                       .exceptionPrefix = QStringLiteral("Error importing menu items: "),
                       .busy = [this](bool on) { setIsMenuLoading(on); },
                       .readBack = importedDishes(_dishesOnServer(), loadedIds(m_menuItems, menuItemsLoad()), found),
                       .subject = QStringLiteral("The import of ") + fileName};
    auto answer = std::make_shared<Json>();
    const Request request = [fileBytes, fileName, filePath, kitchenStation, answer](RestaurantApiService &api) {
        return keptAnswer(api.bulkImportMenuItems(fileBytes, fileName, filePath, kitchenStation), answer);
    };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        reloadAfterChange();
        co_return;
    };
    ImportOutcome outcome;
    outcome.accepted = co_await runOperation(op, request, reload);
    if (const Json *imported = quenmora::wire::present(*answer, "imported")) {
        if (const std::optional<qint64> n = quenmora::wire::integerOf(*imported); n && *n >= 0)
            outcome.imported = int(*n);
    } else if (outcome.accepted && *found > 0) {
        // Its answer was lost: the dishes read back are what it imported.
        outcome.imported = *found;
    }
    outcome.skippedRows = skippedRowsOf(*answer);
    if (!outcome.accepted)
        outcome.fileRefusal = fileRefusalOf(*answer);
    co_return outcome;
}

QString CatalogueDomain::importFileTooLargeText()
{
    return QStringLiteral("The file is larger than 10 MB. Choose a smaller file.");
}
