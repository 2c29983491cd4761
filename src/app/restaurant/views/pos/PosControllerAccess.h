#pragma once
// What the POS view models share: the POS data load.
#include <QtQml/QJSValue>

class CatalogueDomain;
class PeopleDomain;

namespace quenmora::pos {

// Loads the POS catalogue and, with it, the riders a delivery order is assigned to; onDone is
// called once the catalogue is in.
void loadPosData(CatalogueDomain &catalogue, PeopleDomain &people, const QJSValue &onDone = QJSValue());

}  // namespace quenmora::pos
