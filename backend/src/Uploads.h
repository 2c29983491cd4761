#pragma once
// Pictures uploaded by the client (dish photos, the restaurant logo). They are kept in the
// database under names the server chooses and served back at "/user-uploads/<kind>/<name>".
#include "Db.h"

#include <httplib.h>

#include <cstdint>
#include <string>

namespace qb::uploads {

// A dish photo may hold up to 5 MB, the restaurant logo up to 4 MB (the figure its picker shows).
inline constexpr std::size_t kMaxImageBytes = 5 * 1024 * 1024;
inline constexpr std::size_t kMaxLogoBytes = 4 * 1024 * 1024;

// Checks that the part holds a PNG, JPEG, WEBP or GIF picture (by its content, not by its name
// or declared type: the whole picture must decode) of at most maxBytes (whole megabytes), stores
// it and returns its address. A 422 refusal under the field name otherwise.
std::string storeImage(Db& db, std::int64_t restaurantId, const std::string& kind,
                       const httplib::MultipartFormData& part, const std::string& field,
                       std::size_t maxBytes = kMaxImageBytes);

// Removes a file stored by storeImage, given its address; other addresses are left alone.
void remove(Db& db, const std::string& address);

} // namespace qb::uploads
