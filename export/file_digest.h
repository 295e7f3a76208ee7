#pragma once
// SHA-256 of a file's bytes, as `sha256sum` prints it (64 lowercase hex digits). The manifest of an
// export records it for every log file, so a later export can tell a copied file that kept its
// bytes from one that changed. The hashing itself is the platform's well-kept code: OpenSSL's
// libcrypto on POSIX, Windows' own BCrypt under _WIN32.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vesk::fleet {

// Hashes bytes given in any number of pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(const std::uint8_t* data, std::size_t size);
  // The digest of everything given so far, in lowercase hex. Call once.
  std::string FinishHex();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

std::string Sha256Hex(const std::uint8_t* data, std::size_t size);

// The digest of the file at path, read a megabyte at a time (any size). Empty, with `error` saying
// why, when it cannot be read.
std::string Sha256OfFile(const std::filesystem::path& path, std::string& error);

}  // namespace vesk::fleet
