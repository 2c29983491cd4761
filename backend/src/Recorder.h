#pragma once
// Test switch: appends every request to a file, one JSON object a line, in the order the
// requests were answered: {"seq", "method", "path", "query" (pairs in sent order), "content_type",
// "body" (the JSON value, or the raw text when it is not JSON; for a multipart upload
// {"fields": {...}, "files": [{"name", "filename", "content_type", "size"}]}), "status"}. Values of
// "password" and "password_confirmation" are replaced by "***".
#include <httplib.h>

#include <fstream>
#include <mutex>
#include <string>

namespace qb {

class Recorder {
public:
    // An empty path records nothing.
    explicit Recorder(const std::string& path);
    // Called by the route wrapper once the answer is known; requests that reach no route are
    // recorded by afterResponse().
    void record(const httplib::Request& req, int status);
    void afterResponse(const httplib::Request& req, const httplib::Response& res);
    bool enabled() const { return out_.is_open(); }

private:
    std::ofstream out_;
    std::mutex mutex_;
    long long seq_ = 0;
};

} // namespace qb
