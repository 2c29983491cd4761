#pragma once
#include "QuenmoraConfig.h"
// The image-address rule: a photo reference sent by the backend becomes an absolute address
// against the configured backend origin, or none for placeholder drawings.
#include <QtCore/QString>
#include <optional>

namespace quenmora::images {

// Development hosts whose addresses the backend may leak into photo paths (exact case).
inline constexpr const char *placeholderDevHost = quenmora::config::imageDevHost;

// The configured backend origin (scheme, host, optional port; no trailing slash).
const QString &configuredOrigin();

// Cleaning applied before every test: "\/" becomes "/", remaining backslashes go, surrounding
// blanks are trimmed, then every double and single quote character is deleted.
QString cleanImagePath(QStringView raw);

// Steps shared by every user of the rule, on an already cleaned text: an address on a
// development host (the host name followed by ":", "/" or the end) gets the origin in place of
// its scheme, host and port; an "http..." address
// stays; "/x" goes behind the origin, "user-uploads..." behind the origin and "/", anything
// else behind the origin and "/user-uploads/item/".
QString absoluteImageAddress(const QString &cleaned, const QString &origin = configuredOrigin());

// The rule of the POS item: an empty text stays empty; a cleaned text ending in ".svg" (any
// case) or containing "food.svg" gives none; otherwise the absolute address.
std::optional<QString> posImageAddress(QStringView raw, const QString &origin = configuredOrigin());

// What a screen loads for a photo reference: "qrc:" for "assets/<name>" of the app's own
// resources (no "..", leading "/", "\\" or ":" in the name), an https address, or an http
// address on the configured origin when that is this machine; an empty text (the placeholder)
// for everything else, for drawings (".svg", "food.svg") and for relative names with a colon.
QString displaySource(QStringView raw, const QString &origin = configuredOrigin());

}  // namespace quenmora::images
