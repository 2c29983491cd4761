// Menu endpoints: dishes (JSON and with a photo), bulk import, menus and item categories.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/services/ApiReplies.h"

#include <QtCore/QDebug>

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::api::statusIsTrue;

namespace {

// The photo part is named "image" as soon as bytes or a path are given, even empty ones; the
// transport then sends whichever of them has content.
std::optional<QString> _photoField(const std::optional<QByteArray> &bytes, const std::optional<QString> &path)
{
    if (bytes || path)
        return QStringLiteral("image");
    return std::nullopt;
}

const Write createMenuItemWrite{"POST", u"/api/v1/menu-items"};
// Dishes are changed with a POST to their own path.
const Write updateMenuItemWrite{"POST", u"/api/v1/menu-items/%1"};
const Write deleteMenuItemWrite{"DELETE", u"/api/v1/menu-items/%1"};
const Write toggleMenuItemStatusWrite{"POST", u"/api/v1/menu-items/%1/toggle-status"};
const Write bulkImportMenuItemsWrite{"POST", u"/api/v1/menu-items/bulk-import"};
const Write createMenuWrite{"POST", u"/api/v1/menus"};
const Write createItemCategoryWrite{"POST", u"/api/v1/item-categories"};
const Write updateItemCategoryWrite{"PUT", u"/api/v1/item-categories/%1"};
const Write deleteItemCategoryWrite{"DELETE", u"/api/v1/item-categories/%1"};

}  // namespace

QCoro::Task<QList<PosItem>> RestaurantApiService::getMenuItemsList()
{
    std::optional<QList<PosItem>> items = co_await getMenuItemsListIfAnswered();
    co_return quenmora::api::orEmpty(std::move(items));
}

QCoro::Task<std::optional<QList<PosItem>>> RestaurantApiService::getMenuItemsListIfAnswered(int *httpStatus)
{
    if (httpStatus)
        *httpStatus = 0;
    try {
        // The whole catalogue: read from its text on the worker thread, as the POS items are,
        // without a JSON tree of it on the window's thread.
        std::optional<PosItemsAnswer> read;
        std::exception_ptr readError;
        const AnswerReader reader = textReader(read, readError, [](std::string_view body) { return PosItem::readItemsAnswer(body); });
        auto request = getReading("/api/v1/menu-items", {}, reader);
        const Reading reading = co_await std::move(request);
        if (httpStatus)
            *httpStatus = reading.reply.httpStatus();
        if (readError)
            std::rethrow_exception(readError);
        if (reading.taken) {
            if (!read->statusTrue)
                co_return std::nullopt;
            co_return std::move(read->items).value_or(QList<PosItem>{});
        }
        const Json &reply = reading.reply;
        if (!statusIsTrue(reply))
            co_return std::nullopt;
        // An empty list that is present wins over the later keys.
        const Json *candidate = quenmora::wire::firstPresent(reply, {"menu_items", "items", "data"});
        if (candidate && candidate->is_array() && !candidate->empty())
            co_return quenmora::api::recordsFrom<PosItem>(*candidate);
        co_return QList<PosItem>{};
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("⚠️ [API SERVICE] getMenuItemsList error: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<Reply> RestaurantApiService::getMenuItemFormOptions()
{
    co_return co_await get("/api/v1/menu-items/form-options");
}

QCoro::Task<Reply> RestaurantApiService::createMenuItem(Json body)
{
    const Write::Target target = createMenuItemWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::createMenuItemMultipart(FormFields fields, std::optional<QByteArray> imageBytes,
                                                                std::optional<QString> fileName,
                                                                std::optional<QString> filePath)
{
    const std::optional<QString> field = _photoField(imageBytes, filePath);
    const Write::Target target = createMenuItemWrite.at();
    co_return co_await sendMultipart(target, std::move(fields), std::move(imageBytes), field,
                                     std::move(fileName), std::move(filePath));
}

QCoro::Task<Reply> RestaurantApiService::updateMenuItem(qint64 itemId, Json body)
{
    const Write::Target target = updateMenuItemWrite.at({itemId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateMenuItemMultipart(qint64 itemId, FormFields fields,
                                                                std::optional<QByteArray> imageBytes,
                                                                std::optional<QString> fileName,
                                                                std::optional<QString> filePath)
{
    const std::optional<QString> field = _photoField(imageBytes, filePath);
    const Write::Target target = updateMenuItemWrite.at({itemId});
    co_return co_await sendMultipart(target, std::move(fields), std::move(imageBytes), field,
                                     std::move(fileName), std::move(filePath));
}

QCoro::Task<Reply> RestaurantApiService::deleteMenuItem(qint64 itemId)
{
    const Write::Target target = deleteMenuItemWrite.at({itemId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::toggleMenuItemStatus(qint64 itemId, bool available)
{
    Json body = Json::object();
    body["is_available"] = available ? 1 : 0;
    const Write::Target target = toggleMenuItemStatusWrite.at({itemId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::bulkImportMenuItems(std::optional<QByteArray> fileBytes, QString fileName,
                                                            std::optional<QString> filePath, QString kitchen)
{
    FormFields fields;
    if (!kitchen.isEmpty()) {
        fields.append({QStringLiteral("kitchen_type"), kitchen});
        fields.append({QStringLiteral("kitchen"), kitchen});
    }
    if (quenmora::wire::parseIntegerText(kitchen))
        fields.append({QStringLiteral("kitchen_id"), kitchen});

    // Servers name the file part differently: the next name is tried only after an answer that
    // refuses without naming the part just sent. A refusal whose field errors name that part has
    // read the file and refused what it holds (not UTF-8 text, say): sending it again under
    // another name cannot help. A reply that reports success ends the sequence, and so does a
    // failure on the way (the upload may have reached the server): the same file is never
    // imported twice.
    static const char *const fileFields[] = {"file", "csv_file", "upload_file"};
    const Write::Target target = bulkImportMenuItemsWrite.at();
    Reply reply;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString field = QString::fromLatin1(fileFields[attempt]);
        if (attempt == 0) {
            // A file that cannot be read reaches the caller.
            reply = co_await sendMultipart(target, fields, fileBytes, field, fileName, filePath);
        } else {
            try {
                reply = co_await sendMultipart(target, fields, fileBytes, field, fileName, filePath);
            } catch (const std::exception &e) {
                qDebug().noquote() << QStringLiteral("❌ [bulkImportMenuItems] ") + QString::fromUtf8(e.what());
                co_return reply; // the latest reply obtained
            }
        }
        // Only a refusal lets another name be tried: a success ends it, and so does an answer
        // that leaves unknown whether the server imported the file.
        if (quenmora::api::writeOutcomeOf(reply, quenmora::api::statusOrSuccessIsTrue(reply))
            != quenmora::api::WriteOutcome::refused)
            co_return reply;
        const Json *errors = quenmora::wire::present(reply, "errors");
        if (errors && errors->is_object() && errors->contains(field.toStdString()))
            co_return reply;
    }
    co_return reply;
}

QCoro::Task<Reply> RestaurantApiService::createMenu(Json body)
{
    const Write::Target target = createMenuWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<QList<Json>> RestaurantApiService::getItemCategories()
{
    const Json reply = co_await getItemCategoriesAnswer();
    co_return quenmora::api::orEmpty(itemCategoriesIn(reply));
}

QCoro::Task<Reply> RestaurantApiService::getItemCategoriesAnswer()
{
    co_return co_await get("/api/v1/item-categories");
}

std::optional<QList<Json>> RestaurantApiService::itemCategoriesIn(const Json &reply)
{
    // No status test: the first present of the three keys, when it is a list of objects.
    const Json *candidate = quenmora::wire::firstPresent(reply, {"item_categories", "categories", "data"});
    if (!candidate || !candidate->is_array())
        return std::nullopt;
    QList<Json> categories;
    for (const Json &entry : *candidate) {
        if (!entry.is_object())
            return std::nullopt;
        categories.append(entry);
    }
    return categories;
}

QCoro::Task<Reply> RestaurantApiService::createItemCategory(Json body)
{
    const Write::Target target = createItemCategoryWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateItemCategoryApi(QString categoryId, Json body)
{
    const Write::Target target = updateItemCategoryWrite.at({categoryId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteItemCategoryApi(QString categoryId)
{
    const Write::Target target = deleteItemCategoryWrite.at({categoryId});
    co_return co_await send(target);
}
