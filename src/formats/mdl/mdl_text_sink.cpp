#include "formats/mdl/mdl_text_sink.h"

#include <sys/mman.h>

#include <cstdint>

namespace tarkel {

namespace {

// The usable length of the buffer grows in steps of at most this size within
// its reserved capacity, so the zero fill of each step is still in the cache
// when the text is written over it; a small text's steps double from
// kFirstStep, so writing a few lines fills no megabyte.
constexpr std::size_t kGrowthStep = std::size_t{1} << 20;
constexpr std::size_t kFirstStep = std::size_t{1} << 12;

// Asks the system to back the 2 MB-aligned interior of a large buffer with
// huge pages. Writing a large model touches tens of thousands of fresh 4 KB
// pages, and on virtual machines each first touch is costly; with huge pages
// there are 512 times fewer. Merely advice: the buffer works either way.
void AdviseHugePages(char* data, std::size_t size) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
  if (size < 4 * kHugePage) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

MdlTextSink::MdlTextSink(std::size_t expectedSize) {
  buffer_.reserve(expectedSize);
  AdviseHugePages(buffer_.data(), buffer_.capacity());
}

void MdlTextSink::Grow(std::size_t size) {
  const std::size_t step = std::min(kGrowthStep, std::max(kFirstStep, buffer_.size()));
  const std::size_t wanted = std::max(used_ + size, buffer_.size() + step);
  if (wanted > buffer_.capacity()) {
    buffer_.reserve(std::max(wanted, buffer_.capacity() * 2));
    AdviseHugePages(buffer_.data(), buffer_.capacity());
  }
  buffer_.resize(wanted);
}

}  // namespace tarkel
