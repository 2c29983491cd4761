/*
 * Runs a photo pick as one coroutine: it gets the platform's picker, waits for the user's choice,
 * then shows an error banner or passes the path to the form's adopt callback.
 */
#include "restaurant/views/menu/DishPhotoPick.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/utils/RestaurantSnackbar.h"

namespace quenmora::menu {

QCoro::Task<> pickDishPhoto(std::function<bool()> alive, std::function<bool(const QString &)> adopt)
{
    quenmora::platform::FileSelection *picker = quenmora::platform::fileSelection();
    if (!picker) {
        RestaurantSnackbar::error(QStringLiteral("Failed to select photo: no picture picker is available"));
        co_return;
    }
    const quenmora::platform::PickResult result = co_await picker->selectImage(QStringLiteral("Choose a dish photo"));
    // Comes before the error banner as well, so a form closed during the wait causes neither a
    // banner nor an adopt() call.
    if (!alive())
        co_return;
    // A cancelled pick matches neither branch. The order inside the second condition matters:
    // adopt() runs only once the status is Picked.
    if (result.status == quenmora::platform::PickResult::Status::Failed)
        RestaurantSnackbar::error(QStringLiteral("Failed to select photo: ") + result.error);
    else if (result.status == quenmora::platform::PickResult::Status::Picked && !adopt(result.path))
        RestaurantSnackbar::error(QStringLiteral("Failed to select photo: the file is not a readable picture"));
}

}  // namespace quenmora::menu
