// A fuzz target's replay program: feeds each seed of the folders (or the
// files) named on the command line to the target once, as libFuzzer would,
// in name order. A broken invariant stops the program (the target traps), so
// a seed that breaks its target fails the run; the seed's name is printed
// before it is fed.
//
//   build/fuzz/fuzz_quote_frames_replay fuzz/corpus/quote
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Defined by the targets that have start-up work.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> seedsOf(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return {path};
  std::vector<std::filesystem::path> seeds;
  for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) seeds.push_back(it->path());
  }
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <seed folder or file>...\n", argv[0]);
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::filesystem::path> seeds = seedsOf(argv[i]);
    // A moved or emptied corpus is not a pass.
    if (seeds.empty()) {
      std::fprintf(stderr, "no seeds in %s\n", argv[i]);
      return 1;
    }
    for (const std::filesystem::path& seed : seeds) {
      std::ifstream file(seed, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "cannot read %s\n", seed.c_str());
        return 1;
      }
      const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      std::fprintf(stderr, "%s (%zu bytes)\n", seed.c_str(), bytes.size());
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu seeds of %s replayed\n", seeds.size(), argv[i]);
  }
  return 0;
}
