#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qb {

struct Config {
    int port = 0;
    std::string dbPath = ":memory:";
    // Secret that admin sign-up requests must carry in X-SECRET-TOKEN; empty disables sign-up.
    std::string adminSecret;
    std::string demoEmail;
    std::string demoPassword;
    std::string staffPassword;
    // When set, every request is appended to this file as one JSON line (tests only).
    std::string recordFile;
    // Routes that let tests act as outside parties (a phone linking the WhatsApp account).
    bool testHooks = false;
    // Stop cleanly once standard input closes, so that a backend started by a test does not
    // outlive a test process that crashed or was killed.
    bool exitOnStdinClose = false;
    // A session unused for this long has expired (--session-idle-hours).
    std::int64_t sessionIdleSeconds = 7 * 24 * 3600;
    // PBKDF2 iterations of new password hashes; fewer only for tests
    // (QUENMORA_BACKEND_PASSWORD_ITERATIONS).
    int passwordIterations = 600'000;
};

// Parses the command line (and QUENMORA_BACKEND_ADMIN_SECRET from the environment). Returns
// none and writes the reason (or the help text) to `message` when the program should stop.
std::optional<Config> parseCommandLine(int argc, char** argv, std::string& message, bool& isError);

} // namespace qb
