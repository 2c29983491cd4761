#pragma once
// Picking a dish photo, shared by the dish forms.
#include <QtCore/QString>
#include <QCoro/QCoroTask>

#include <functional>

namespace quenmora::menu {

// Asks the picture picker for a dish photo and hands the picked file's path to adopt, which
// answers whether it is a readable picture. A missing picker, a failed pick and an unreadable
// picture each show their banner; a cancelled pick does nothing. adopt is not called once
// alive() answers false (the form went away while the picker was open).
QCoro::Task<> pickDishPhoto(std::function<bool()> alive, std::function<bool(const QString &)> adopt);

}  // namespace quenmora::menu
