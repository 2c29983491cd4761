#pragma once
// Shows what a thermal printer reports: a connection or a print in the loading overlay, from its
// text to its success or its failure, and a ticket's warning as a banner. The run's overlay
// follows the run's printer from its start; a test with a printer of its own follows that one.
class RestaurantLoadingOverlay;
class ThermalPrinter;

class RestaurantPrinterProgress {
public:
    RestaurantPrinterProgress() = delete;

    static void follow(ThermalPrinter &printer, RestaurantLoadingOverlay &overlay);
};
