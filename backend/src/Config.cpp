/*
 * Builds the program's Config in layers, each overriding the one before: build settings, then
 * environment variables, then command-line options from left to right. The first bad value ends
 * the work with an error text. Within the option loop a non-empty message is itself the sign of
 * failure, so the caller must pass `message` in empty. Asking for help also returns no Config, but
 * leaves isError false.
 */
#include "Config.h"

#include "BuildSettings.h"

#include <cstdlib>

namespace qb {

namespace {

// %PORT% is a placeholder that parseCommandLine() fills in; its search for it expects to find it,
// so keep it in the text.
const char* kUsage =
    "Usage: quenmora-backend [options]\n"
    "  --port N             port on 127.0.0.1 (default %PORT%; 0 picks a free port)\n"
    "  --db FILE            SQLite database file (default :memory:, kept in memory only)\n"
    "  --admin-secret TEXT  secret that restaurant sign-up must send in X-SECRET-TOKEN\n"
    "                       (also read from QUENMORA_BACKEND_ADMIN_SECRET; none disables sign-up)\n"
    "  --demo-email TEXT    e-mail of the demo admin seeded on first start\n"
    "  --demo-password TEXT password of the demo admin\n"
    "                       (also read from QUENMORA_BACKEND_DEMO_PASSWORD)\n"
    "  --staff-password TEXT password of the demo waiter, chef and cashier\n"
    "                       (also read from QUENMORA_BACKEND_STAFF_PASSWORD)\n"
    "  --record FILE        append every request to FILE as JSON lines (for tests)\n"
    "  --test-hooks         offer the test routes that stand in for outside parties\n"
    "  --session-idle-hours N  a session unused for N hours expires (default 168)\n"
    "  --exit-on-stdin-close stop cleanly when standard input closes (for tests)\n"
    "  --help               show this text\n";

// A whole number within [min, max], written in decimal digits only.
std::optional<long long> number(const std::string& text, long long min, long long max)
{
    // Nine digits at most keep std::stoll() from overflowing, and also cap any usable max at
    // 999,999,999. Signs and spaces are refused, so "-1" and "+5" give none, while leading zeros
    // pass.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long n = std::stoll(text);
    if (n < min || n > max)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<Config> parseCommandLine(int argc, char** argv, std::string& message, bool& isError)
{
    Config config;
    config.port = build::defaultPort;
    config.demoEmail = build::demoEmail;
    config.demoPassword = build::demoPassword;
    config.staffPassword = build::staffPassword;
    // A variable that is set but empty still counts as set and replaces the value with empty text;
    // the same holds for the two below.
    if (const char* secret = std::getenv("QUENMORA_BACKEND_ADMIN_SECRET"))
        config.adminSecret = secret;
    // Passwords too: unlike a command line, the environment is not shown to other users.
    if (const char* password = std::getenv("QUENMORA_BACKEND_DEMO_PASSWORD"))
        config.demoPassword = password;
    if (const char* password = std::getenv("QUENMORA_BACKEND_STAFF_PASSWORD"))
        config.staffPassword = password;
    // Test switch: fewer PBKDF2 iterations for new password hashes than the default 600,000.
    if (const char* iterations = std::getenv("QUENMORA_BACKEND_PASSWORD_ITERATIONS")) {
        // An invalid value stops the start instead of falling back to the default. This happens
        // before any option is read, so even --help then reports the error.
        if (auto n = number(iterations, 1000, 10'000'000)) {
            config.passwordIterations = static_cast<int>(*n);
        } else {
            message = std::string("quenmora-backend: invalid QUENMORA_BACKEND_PASSWORD_ITERATIONS: ") + iterations + "\n";
            isError = true;
            return std::nullopt;
        }
    }

    // Has to be set before the loop, because --help returns from inside it with a message that is
    // not an error.
    isError = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. The value is not examined: "--port --help" yields the text
        // "--help", which then fails as a port number.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                message = "quenmora-backend: " + arg + " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Holds numeric values until they are checked; the text options write straight into
        // config.
        std::string text;
        if (arg == "--help" || arg == "-h") {
            message = kUsage;
            // The 6 is the length of "%PORT%". The port shown is the built-in default, even when
            // --port came earlier on the line.
            message.replace(message.find("%PORT%"), 6, std::to_string(build::defaultPort));
            return std::nullopt;
        } else if (arg == "--port") {
            if (!value(text))
                break;
            // 0 is allowed and asks for a free port.
            if (auto port = number(text, 0, 65535))
                config.port = static_cast<int>(*port);
            else {
                message = "quenmora-backend: invalid port: " + text + "\n";
                break;
            }
        } else if (arg == "--session-idle-hours") {
            if (!value(text))
                break;
            // One hour up to a year of 365 days (8760 hours), stored in seconds: 168 becomes
            // 604,800.
            if (auto hours = number(text, 1, 24 * 365))
                config.sessionIdleSeconds = *hours * 3600;
            else {
                message = "quenmora-backend: invalid number of hours: " + text + "\n";
                break;
            }

        } else if (arg == "--db") {
            if (!value(config.dbPath))
                break;
        } else if (arg == "--admin-secret") {
            if (!value(config.adminSecret))
                break;
        } else if (arg == "--demo-email") {
            if (!value(config.demoEmail))
                break;
        } else if (arg == "--demo-password") {
            if (!value(config.demoPassword))
                break;
        } else if (arg == "--staff-password") {
            if (!value(config.staffPassword))
                break;
        } else if (arg == "--record") {
            if (!value(config.recordFile))
                break;
        } else if (arg == "--test-hooks") {
            config.testHooks = true;
        } else if (arg == "--exit-on-stdin-close") {
            config.exitOnStdinClose = true;
        } else {
            // Arguments without a leading dash end up here as well, since no positional arguments
            // are accepted.
            message = "quenmora-backend: unknown option " + arg + " (try --help)\n";
            break;
        }
    }
    // Each failure above sets the message and leaves the loop, so this one test covers them all. A
    // new option that fails must also set a message, or its error would go unnoticed.
    if (!message.empty()) {
        isError = true;
        return std::nullopt;
    }
    return config;
}

} // namespace qb
