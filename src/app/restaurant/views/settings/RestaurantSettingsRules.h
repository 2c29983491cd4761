#pragma once
// The rules of the settings, tax, branch and WhatsApp screens that need no window: texts,
// checks, the logo address and kind, and the request bodies.
#include "restaurant/core/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <iterator>
#include <optional>

struct RestaurantBranchInfo;
struct RestaurantTaxRecord;

namespace quenmora::settings {

// ---- Numbers -------------------------------------------------------------------------------

// The shortest decimal text that reads back as the same number; a whole number keeps ".0".
QString decimalText(double value);
// The trimmed text read as a decimal number (optional sign, digits with an optional point,
// optional exponent); none for anything else, the empty text included. For coordinates: a rate
// is read as every typed amount is (money::typedAmount).
std::optional<double> readDecimal(const QString &text);

// ---- General tab ---------------------------------------------------------------------------

inline const QString nameMissing = QStringLiteral("Please enter a restaurant name");
// A save (or a logo upload, which sends the form too) while the settings never loaded: the form
// holds none of what the server has, and would send blanks over it.
inline const QString notLoaded
    = QStringLiteral("The restaurant settings have not loaded, so nothing was saved. Tap Retry to load them.");

// The payment address check line: "Valid UPI VPA format" when the trimmed text holds "@".
bool upiLooksValid(const QString &upi);
QString upiCheckText(const QString &upi);
// "Payload Preview: upi://pay?pa=<upi>&pn=<name>&cu=INR" with both trimmed and nothing
// encoded; "Restaurant" for an empty name; the empty text for an empty address.
QString upiPreview(const QString &upi, const QString &name);
// "INR (₹)": the currency line's value of a code and a symbol.
QString currencyText(const QString &code, const QString &symbol);

// The address of the stored logo's image: empty for a blank text, "http://" and "https://"
// addresses as they are, anything else behind the origin (with a "/" between).
QString logoAddress(const QString &stored, const QString &origin);
QString logoAddress(const QString &stored);
// The picture kind of a logo file's first bytes: "png", "jpeg", "webp" or "gif"; none for
// anything else (drawings included).
std::optional<QString> logoImageKind(const QByteArray &head);
// The largest logo the server takes, refused on picking, and the picker sheet's line that
// names it: "Upload a square logo (JPEG, PNG, WebP, max 4MB)".
inline constexpr qint64 logoMaxBytes = 4 * 1024 * 1024;
QString logoSheetHint();

// ---- Taxes ---------------------------------------------------------------------------------

inline const QString taxNameMissing = QStringLiteral("Please enter tax name");
inline const QString taxPercentUnreadable = QStringLiteral("Please enter the tax percentage as a number, e.g. 2.5");
// The rates the server takes, checked in the form before anything is sent.
inline constexpr double taxPercentMin = 0;
inline constexpr double taxPercentMax = 100;
inline const QString taxPercentOutOfRange = QStringLiteral("Tax percentage must be between 0 and 100");

QString taxPercentText(double percent);  // "2.5%"
QString taxRowDetail(qint64 id);         // "Tax ID #<id> • Applies to applicable items"
QString taxTotalText(const QList<RestaurantTaxRecord> &taxes);  // "Total Active Tax Rate: 5.0%"
QString taxSourcesText(const QList<RestaurantTaxRecord> &taxes);
QString taxDeleteQuestion(const RestaurantTaxRecord &tax);

// ---- Branches ------------------------------------------------------------------------------

inline const QString branchNameMissing = QStringLiteral("Branch name is required.");
inline const QString activeBranchUndeletable = QStringLiteral("You cannot delete the active branch.");

QString branchCountText(qsizetype count);  // "1 branch", "4 branches"
QString branchBadge(const RestaurantBranchInfo &branch);
QString branchAddressText(const RestaurantBranchInfo &branch);
// "12.9716, 77.5946" when both coordinates are present, else empty.
QString branchCoordinatesText(const RestaurantBranchInfo &branch);
QString branchDeleteQuestion(const QString &name);
// The problem with a typed coordinate ("Latitude" or "Longitude"), or empty when it is blank
// or a decimal number.
QString coordinateProblem(const QString &label, const QString &text);

// One clone option of the add panel: its label and body key.
struct CloneOption {
    const char *label;
    const char *key;
};
inline constexpr CloneOption cloneOptions[] = {
    {"Menu", "clone_menu"},
    {"Categories", "clone_categories"},
    {"Menu Items", "clone_menu_items"},
    {"Item Modifiers", "clone_item_modifiers"},
    {"Modifier Groups", "clone_modifier_groups"},
    {"Reservation Settings", "clone_reservation_settings"},
    {"Delivery Settings", "clone_delivery_settings"},
    {"KOT Settings", "clone_kot_settings"},
};
inline constexpr int cloneOptionCount = int(std::size(cloneOptions));

struct BranchForm {
    QString name;
    QString address;
    QString lat;
    QString lng;
    bool isActive = true;
    bool clone[cloneOptionCount] = {};
};
// The body of a branch save: name, address, lat, lng (texts, trimmed) and is_active; an add
// also carries cloned_branch_id (when a current branch is known) and the eight clone flags.
quenmora::wire::Json branchBody(const BranchForm &form, bool adding, std::optional<qint64> currentBranchId);

// ---- WhatsApp link -------------------------------------------------------------------------

inline const QString testPhoneMissing = QStringLiteral("Please enter 10-digit customer mobile number.");
inline const QString testMessageMissing = QStringLiteral("Please enter a test message to send.");

QString testMessage(const QString &restaurantName);
bool whatsAppConnected(const QString &status);
QString whatsAppBadge(const QString &status);
// The connected card's account line and device line from the device details and the name.
QString whatsAppAccountLine(const quenmora::wire::Json &info, const QString &accountName);
QString whatsAppDeviceLine(const quenmora::wire::Json &info);
// The click-to-chat link: https://<host>/<number>?text=<message encoded as a URI component>.
QString clickToChatLink(const QString &host, const QString &number, const QString &message);

// What the QR frame shows for a payload: nothing, a picture's bytes, or a code of a text.
struct QrContent {
    enum class Kind { Empty, Picture, Code };
    Kind kind = Kind::Empty;
    QByteArray picture;  // Picture
    QString code;        // Code
};
// Which content a trimmed payload gives; a picture's bytes are decoded but not yet checked as
// a picture (a caller that cannot read them draws the code of the payload instead).
QrContent qrContent(const QString &payload);

}  // namespace quenmora::settings
