#pragma once
// The fonts that write the Indian scripts. The app's own families (Inter, Manrope, JetBrains
// Mono, Courier Prime Slip) hold Latin letters only: a dish or category named in Devanagari, Bengali,
// Tamil and the like is drawn with the distribution's Noto UI families in their place (the
// install script installs them) instead of as boxes.
#include <QtCore/QStringList>

namespace quenmora::fonts {

// The families tried, in order, for characters the app's families lack.
const QStringList &indianScriptFamilies();
// The app's families, each with the Indian script families as its substitutes.
const QStringList &appFamilies();
// Adds the substitutes (done once when the application starts; calling it again adds nothing).
void useIndianScriptFallbacks();

}  // namespace quenmora::fonts
