#pragma once
// Tokens, password hashes and constant-time comparison (OpenSSL).
#include <string>

namespace qb::crypto {

// Hex text of n random bytes from the system's secure generator.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(const std::string& data);

// PBKDF2-SHA256 iterations of new hashes (600,000 unless set otherwise at start-up).
void setPasswordIterations(int iterations);
int passwordIterations();
// "pbkdf2_sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
std::string hashPassword(const std::string& password);
bool verifyPassword(const std::string& password, const std::string& stored);
// Whether a stored hash was made with fewer iterations than new hashes get (or cannot be read).
bool needsRehash(const std::string& stored);
bool equalConstantTime(const std::string& a, const std::string& b);

} // namespace qb::crypto
