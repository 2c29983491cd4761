#pragma once
// Tokens, password hashes and constant-time comparison (OpenSSL).
#include <string>

namespace qb::crypto {

// Hex text of n random bytes from the system's secure generator.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(const std::string& data);
// "pbkdf2_sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
std::string hashPassword(const std::string& password);
bool verifyPassword(const std::string& password, const std::string& stored);
bool equalConstantTime(const std::string& a, const std::string& b);

} // namespace qb::crypto
