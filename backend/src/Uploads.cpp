#include "Uploads.h"

#include "Api.h"
#include "Clock.h"
#include "Crypto.h"

namespace qb::uploads {

namespace {

struct ImageType {
    const char* extension;
    const char* contentType;
};

// The picture formats accepted, told by their first bytes.
std::optional<ImageType> sniff(const std::string& data)
{
    auto starts = [&](std::string_view magic, std::size_t at = 0) {
        return data.size() >= at + magic.size() && data.compare(at, magic.size(), magic) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n"))
        return ImageType{"png", "image/png"};
    if (starts("\xff\xd8\xff"))
        return ImageType{"jpg", "image/jpeg"};
    if (starts("GIF87a") || starts("GIF89a"))
        return ImageType{"gif", "image/gif"};
    if (starts("RIFF") && starts("WEBP", 8))
        return ImageType{"webp", "image/webp"};
    return std::nullopt;
}

const std::string kPrefix = "/user-uploads/";

} // namespace

std::string storeImage(Db& db, std::int64_t restaurantId, const std::string& kind,
                       const httplib::MultipartFormData& part, const std::string& field)
{
    auto refuse = [&](const std::string& message) {
        throw ApiError(422, message, Json{{field, Json::array({message})}});
    };
    if (part.content.empty())
        refuse("The " + field + " file is empty.");
    if (part.content.size() > kMaxImageBytes)
        refuse("The " + field + " may not be larger than 5 MB.");
    const auto type = sniff(part.content);
    if (!type)
        refuse("The " + field + " must be a PNG, JPEG, WEBP or GIF picture.");
    const std::string name = crypto::randomHex(16) + "." + type->extension;
    db.run("INSERT INTO uploads (name, restaurant_id, kind, content_type, size, data, created_at) "
           "VALUES (?, ?, ?, ?, ?, CAST(? AS BLOB), ?)",
           {name, restaurantId, kind, type->contentType, static_cast<std::int64_t>(part.content.size()), part.content,
            clock::now()});
    return kPrefix + kind + "/" + name;
}

void remove(Db& db, const std::string& address)
{
    if (address.rfind(kPrefix, 0) != 0)
        return;
    const auto slash = address.rfind('/');
    db.run("DELETE FROM uploads WHERE name = ?", {address.substr(slash + 1)});
}

} // namespace qb::uploads
