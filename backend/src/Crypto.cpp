/*
 * Derives and checks password hashes, and supplies random hex texts, SHA-256 digests and a
 * constant-time comparison. A stored password text carries its own iteration count and salt, so a
 * check repeats the derivation with those, whatever count new hashes get now. That count is one
 * atomic shared by all threads, and password derivations queue for a shared set of slots.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <atomic>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qb::crypto {

namespace {

constexpr std::size_t kHashBytes = 32;
std::atomic<int> iterationsOfNewHashes{600'000};

// Password hashing is the costliest work of the server: at most half of the processors do it at
// once, so that a burst of sign-ins leaves the others to everything else.
std::counting_semaphore<256>& hashingSlots()
{
    // The lower bound matters: hardware_concurrency() may return 0, and with no slot the first
    // acquire would wait forever. 8 processors give 4 slots, 1 processor gives 1.
    static std::counting_semaphore<256> slots(
        static_cast<std::ptrdiff_t>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 256u)));
    return slots;
}

// Holds a hashing slot for its scope, so the slot also comes back when the derivation throws.
struct Slot {
    Slot() { hashingSlots().acquire(); }
    ~Slot() { hashingSlots().release(); }
};

// Iterations of a stored hash, 0 when it cannot be read.
int storedIterations(const std::string& stored, std::string& salt, std::string& hash)
{
    // Format: pbkdf2_sha256$<iterations>$<salt>$<hash>
    const std::string prefix = "pbkdf2_sha256$";
    if (stored.rfind(prefix, 0) != 0)
        return 0;
    const auto p1 = stored.find('$', prefix.size());
    if (p1 == std::string::npos)
        return 0;
    const auto p2 = stored.find('$', p1 + 1);
    if (p2 == std::string::npos)
        return 0;
    const std::string digits = stored.substr(prefix.size(), p1 - prefix.size());
    // At most 8 digits keep std::stoi within int; signs and spaces, which it would accept, are
    // refused here.
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int iterations = std::stoi(digits);
    if (iterations < 1 || iterations > 10'000'000)
        return 0;
    // The outputs are written only once the prefix, separators and count are accepted; after a
    // return of 0 they are unchanged.
    salt = stored.substr(p1 + 1, p2 - p1 - 1);
    hash = stored.substr(p2 + 1);
    return iterations;
}

std::string toHex(const unsigned char* data, std::size_t size)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

// The salt goes in as its hex characters, not decoded to bytes. Decoding it would make every
// stored hash fail its check.
std::string pbkdf2(const std::string& password, const std::string& salt, int iterations)
{
    Slot slot;
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes, out)
        != 1)
        throw std::runtime_error("password hashing failed");
    return toHex(out, kHashBytes);
}

} // namespace

std::string randomHex(std::size_t bytes)
{
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("secure random generator failed");
    return toHex(buffer.data(), bytes);
}

std::string sha256Hex(const std::string& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("hashing failed");
    return toHex(out, size);
}

void setPasswordIterations(int iterations)
{
    iterationsOfNewHashes = std::clamp(iterations, 1, 10'000'000);
}

int passwordIterations()
{
    return iterationsOfNewHashes;
}

std::string hashPassword(const std::string& password)
{
    // Read once, so that the count written in the text is the one used even if the setting changes
    // meanwhile.
    const int iterations = iterationsOfNewHashes;
    const std::string salt = randomHex(16);
    return "pbkdf2_sha256$" + std::to_string(iterations) + "$" + salt + "$" + pbkdf2(password, salt, iterations);
}

bool verifyPassword(const std::string& password, const std::string& stored)
{
    std::string salt, hash;
    const int iterations = storedIterations(stored, salt, hash);
    if (iterations == 0)
        return false;
    return equalConstantTime(pbkdf2(password, salt, iterations), hash);
}

bool needsRehash(const std::string& stored)
{
    std::string salt, hash;
    // An unreadable hash counts as 0 iterations, below the minimum of 1 for new hashes, so it
    // always asks for a new one.
    return storedIterations(stored, salt, hash) < iterationsOfNewHashes;
}

bool equalConstantTime(const std::string& a, const std::string& b)
{
    // Compare digests so that the lengths of the texts do not leak either.
    const std::string da = sha256Hex(a), db = sha256Hex(b);
    // Both digests are 64 characters, so comparing da.size() bytes stays inside both texts.
    return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0 && a.size() == b.size();
}

} // namespace qb::crypto
