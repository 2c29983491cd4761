/*
 * Wires a printer's signals to the loading overlay, except for its warnings, which go to the
 * snackbar.
 */
#include "restaurant/utils/RestaurantPrinterProgress.h"

#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/utils/RestaurantLoadingOverlay.h"
#include "restaurant/utils/RestaurantSnackbar.h"

// The overlay is the receiver of each connection, so Qt drops them when either object dies, and
// the captured reference is not used after the overlay is gone.
void RestaurantPrinterProgress::follow(ThermalPrinter &printer, RestaurantLoadingOverlay &overlay)
{
    QObject::connect(&printer, &ThermalPrinter::workStarted, &overlay,
                     [&overlay](const QString &text) { overlay.show(text); });
    QObject::connect(&printer, &ThermalPrinter::workSucceeded, &overlay, &RestaurantLoadingOverlay::success);
    QObject::connect(&printer, &ThermalPrinter::workFailed, &overlay, &RestaurantLoadingOverlay::error);
    QObject::connect(&printer, &ThermalPrinter::warned, &overlay,
                     [](const QString &text) { RestaurantSnackbar::warning(text); });
}
