/*
 * Computes SHA-256 through one class whose State has two builds, chosen by _WIN32: BCrypt handles
 * or a libcrypto context. The constructor starts a hash, Update feeds it and FinishHex ends it and
 * spells its 32 bytes as hex. The two free functions run that sequence over bytes in memory or
 * over a file read in pieces.
 */
#include "file_digest.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <openssl/evp.h>
#endif

namespace vesk::fleet {
namespace {

constexpr std::size_t kDigestBytes = 32;

std::string Hex(const std::array<unsigned char, kDigestBytes>& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * digest.size());
  for (const unsigned char byte : digest) {
    // The high half of the byte goes first: 0xA7 gives 'a' (0xA7 >> 4 is 10), then '7'.
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace

#ifdef _WIN32

struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  // The hash goes before the provider it was created from. Either handle can still be null here,
  // when the constructor threw part way.
  ~State() {
    if (hash != nullptr) BCryptDestroyHash(hash);
    if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  // The || creates the hash only once the provider is open. On a throw state_ is already built, so
  // its destructor releases what was opened.
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
      !BCRYPT_SUCCESS(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0))) {
    throw std::runtime_error("SHA-256 is not available (BCrypt)");
  }
}

void Sha256::Update(const std::uint8_t* data, std::size_t size) {
  // BCryptHashData takes a ULONG length: a larger piece goes in several calls.
  constexpr std::size_t kMaxPiece = 1u << 30;
  while (size > 0) {
    // 2.5 GiB, for instance, goes in three calls: 1 GiB, 1 GiB and the remaining half.
    const std::size_t piece = size < kMaxPiece ? size : kMaxPiece;
    BCryptHashData(state_->hash, const_cast<PUCHAR>(data), static_cast<ULONG>(piece), 0);
    data += piece;
    size -= piece;
  }
}

std::string Sha256::FinishHex() {
  std::array<unsigned char, kDigestBytes> digest{};
  BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
  return Hex(digest);
}

#else

struct Sha256::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  if (state_->context == nullptr || EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available (libcrypto)");
  }
}

void Sha256::Update(const std::uint8_t* data, std::size_t size) {
  if (size > 0) EVP_DigestUpdate(state_->context, data, size);
}

std::string Sha256::FinishHex() {
  std::array<unsigned char, kDigestBytes> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(state_->context, digest.data(), &length);
  return Hex(digest);
}

#endif

Sha256::~Sha256() = default;

std::string Sha256Hex(const std::uint8_t* data, std::size_t size) {
  Sha256 hash;
  hash.Update(data, size);
  return hash.FinishHex();
}

std::string Sha256OfFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return {};
  }
  Sha256 hash;
  std::vector<char> buffer(1 << 20);
  // The last read usually falls short and fails, yet gcount() still holds its bytes. A file of 2.5
  // MiB gives two full buffers, then half of one, then a read of nothing that ends the loop.
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    hash.Update(reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    error = "read error";
    return {};
  }
  return hash.FinishHex();
}

}  // namespace vesk::fleet
