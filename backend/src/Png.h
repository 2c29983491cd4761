#pragma once
// Black-and-white PNG pictures (the table QR codes), written without compression: stored
// deflate blocks, so no compression library is needed.
#include <functional>
#include <string>

namespace qb::png {

// A square picture side x side pixels; dark(x, y) is true for a black pixel.
std::string blackAndWhite(int side, const std::function<bool(int x, int y)>& dark);

} // namespace qb::png
