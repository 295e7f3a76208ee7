/*
 * Gets the memory behind a LoadBuffer, first as a huge-page-aligned block and, where that gives
 * null, from malloc; std::free releases either.
 */
#include "load_buffer.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vesk {
namespace {

#ifdef __linux__
constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* AllocateHugePageBacked(std::size_t size) {
  if (size < kHugePage / 8) return nullptr;  // small files: ordinary pages are cheaper
  // aligned_alloc wants a multiple of the alignment: 300 KiB becomes 2 MiB.
  const std::size_t capacity = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, capacity);
  if (p != nullptr) madvise(p, capacity, MADV_HUGEPAGE);  // a hint: without it we just take more faults
  return p;
}
#else
void* AllocateHugePageBacked(std::size_t) { return nullptr; }
#endif

}  // namespace

LoadBuffer::LoadBuffer(std::size_t size) : size_(size) {
  void* p = AllocateHugePageBacked(size);
  // malloc(0) may return null, which would pass for out of memory.
  if (p == nullptr) p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  data_.reset(static_cast<std::uint8_t*>(p));
}

void LoadBuffer::Free::operator()(std::uint8_t* p) const { std::free(p); }

}  // namespace vesk
