// Stored pictures, served to the client's image loader (which sends no token). The names are
// random and chosen by the server; nothing from the request becomes a file path.
#include "Api.h"
#include "routes/Routes.h"

namespace qb {

void uploadRoutes(Api& api)
{
    api.getRaw(R"(/user-uploads/(item|logo)/([0-9a-f]{32}\.(?:png|jpg|gif|webp)))",
               [](const httplib::Request& req, httplib::Response& res, Db& db) {
                   auto row = db.row("SELECT content_type, data FROM uploads WHERE kind = ? AND name = ?",
                                     {req.matches[1].str(), req.matches[2].str()});
                   if (!row) {
                       res.status = 404;
                       res.set_content(R"({"status":false,"success":false,"message":"Not found.","errors":{}})",
                                       "application/json");
                       return;
                   }
                   res.set_header("X-Content-Type-Options", "nosniff");
                   res.set_header("Cache-Control", "public, max-age=86400");
                   res.set_content((*row)["data"].get<std::string>(), (*row)["content_type"].get<std::string>());
               });
}

} // namespace qb
