#pragma once
// The one rule for naming a table by its code on the POS screens (the cart's table chip, the
// table dialog's cards, banner and footer, the merge dialog and its banner).
#include <QtCore/QString>

namespace quenmora::controller {

// A code that begins with a letter names the table as it is ("T5", "A1", "Garden 2"); any other
// code gets "T-" in front ("5" gives "T-5").
QString tableCodeLabel(const QString &code);

}  // namespace quenmora::controller
