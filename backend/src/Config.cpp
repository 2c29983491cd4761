#include "Config.h"

#include "BuildSettings.h"

#include <cstdlib>

namespace qb {

namespace {

const char* kUsage =
    "Usage: quenmora-backend [options]\n"
    "  --port N             port on 127.0.0.1 (default %PORT%; 0 picks a free port)\n"
    "  --db FILE            SQLite database file (default :memory:, kept in memory only)\n"
    "  --admin-secret TEXT  secret that restaurant sign-up must send in X-SECRET-TOKEN\n"
    "                       (also read from QUENMORA_BACKEND_ADMIN_SECRET; none disables sign-up)\n"
    "  --demo-email TEXT    e-mail of the demo admin seeded on first start\n"
    "  --demo-password TEXT password of the demo admin\n"
    "  --staff-password TEXT password of the demo waiter, chef and cashier\n"
    "  --record FILE        append every request to FILE as JSON lines (for tests)\n"
    "  --test-hooks         offer the test routes that stand in for outside parties\n"
    "  --exit-on-stdin-close stop cleanly when standard input closes (for tests)\n"
    "  --help               show this text\n";

} // namespace

std::optional<Config> parseCommandLine(int argc, char** argv, std::string& message, bool& isError)
{
    Config config;
    config.port = build::defaultPort;
    config.demoEmail = build::demoEmail;
    config.demoPassword = build::demoPassword;
    config.staffPassword = build::staffPassword;
    if (const char* secret = std::getenv("QUENMORA_BACKEND_ADMIN_SECRET"))
        config.adminSecret = secret;

    isError = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                message = "quenmora-backend: " + arg + " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            message = kUsage;
            message.replace(message.find("%PORT%"), 6, std::to_string(build::defaultPort));
            return std::nullopt;
        } else if (arg == "--port") {
            if (!value(text))
                break;
            try {
                std::size_t used = 0;
                int port = std::stoi(text, &used);
                if (used != text.size() || port < 0 || port > 65535)
                    throw 0;
                config.port = port;
            } catch (...) {
                message = "quenmora-backend: invalid port: " + text + "\n";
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
            message = "quenmora-backend: unknown option " + arg + " (try --help)\n";
            break;
        }
    }
    if (!message.empty()) {
        isError = true;
        return std::nullopt;
    }
    return config;
}

} // namespace qb
