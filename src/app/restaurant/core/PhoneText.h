#pragma once
// A phone number as the screens show it: "+<code> <number>".
#include <QtCore/QString>

namespace quenmora::phone {

// The number after its dialling code, the code given a "+" when it has none ("91" and "+91"
// both give "+91 98450 23456"); a number that carries its own "+" code is shown as it is, one
// without a code alone, and no number gives "".
QString withDialCode(const QString &code, const QString &number);

}  // namespace quenmora::phone
