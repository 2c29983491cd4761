/*
 * Registers the Noto families as Qt font substitutes for each family the app uses, once the
 * application object is constructed. Text code elsewhere can then go on naming the app's families
 * alone, since Qt consults the substitutes itself.
 */
#include "restaurant/utils/ScriptFonts.h"

#include "restaurant/utils/ReceiptFont.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>

namespace quenmora::fonts {

const QStringList &indianScriptFamilies()
{
    static const QStringList families{
        QStringLiteral("Noto Sans Devanagari UI"), QStringLiteral("Noto Sans Bengali UI"),
        QStringLiteral("Noto Sans Gujarati UI"),   QStringLiteral("Noto Sans Gurmukhi UI"),
        QStringLiteral("Noto Sans Kannada UI"),    QStringLiteral("Noto Sans Malayalam UI"),
        QStringLiteral("Noto Sans Oriya UI"),      QStringLiteral("Noto Sans Tamil UI"),
        QStringLiteral("Noto Sans Telugu UI"),     QStringLiteral("Noto Sans Sinhala UI")};
    return families;
}

const QStringList &appFamilies()
{
    static const QStringList families{QStringLiteral("Inter"), QStringLiteral("Manrope"),
                                      QStringLiteral("JetBrains Mono"), receiptFamily()};
    return families;
}

void useIndianScriptFallbacks()
{
    for (const QString &family : appFamilies()) {
        // Only what is missing is added, so a second call changes nothing and substitutes set
        // elsewhere stay. The comparison ignores case, so that a name held in another case does
        // not count as missing.
        const QStringList present = QFont::substitutes(family);
        QStringList missing;
        for (const QString &fallback : indianScriptFamilies()) {
            if (!present.contains(fallback, Qt::CaseInsensitive))
                missing.append(fallback);
        }
        if (!missing.isEmpty())
            QFont::insertSubstitutions(family, missing);
    }
}

}  // namespace quenmora::fonts

// Before the first window: every text the application lays out finds the fallbacks.
static void installIndianScriptFallbacks()
{
    quenmora::fonts::useIndianScriptFallbacks();
}
// Qt runs the function from QCoreApplication's constructor, so main() needs no call of its own.
Q_COREAPP_STARTUP_FUNCTION(installIndianScriptFallbacks)
