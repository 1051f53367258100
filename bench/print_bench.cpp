// Speed of a print job to a print file: ten copies of a 65,520-byte text of 1,500 lines with
// line numbers, header and footer. The job reads the text in place, so its cost follows the
// bytes written; the range shows that over copies and text sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "editor/core_fixture.h"
#include "print/print_job.h"
#include "print/print_output.h"
#include "print/print_settings.h"
#include "program/option_settings.h"

namespace {

// `lines` lines of equal length (CR LF included) filling `bytes` bytes.
std::string Text(int lines, int bytes) {
  std::string text;
  const int perLine = bytes / lines;
  for (int i = 0; i < lines; ++i) {
    const int length = i + 1 < lines ? perLine - 2 : bytes - static_cast<int>(text.size());
    for (int c = 0; c < length; ++c) {
      text += static_cast<char>('a' + (i + c) % 26);
    }
    if (i + 1 < lines) {
      text += "\r\n";
    }
  }
  return text;
}

void PrintToFile(benchmark::State& state, int copies, int lines, int bytes) {
  ResetOptionSettings();
  PrintLineNumbers = true;
  PrintCopies = static_cast<int16_t>(copies);
  PrnHeader = "&n|Pagina &#|&d";
  PrnFooter = "|- &# -|";
  const std::string path = "/tmp/zarno-print-bench-" + std::to_string(::getpid()) + ".prn";
  TTestEditor editor(Text(lines, bytes));
  std::size_t written = 0;
  for (auto _ : state) {
    TResult<std::unique_ptr<TPrintOutput>> output = TPrintOutput::Open({true, false, path, ""});
    if (!output.IsOk()) {
      state.SkipWithError("cannot create the print file");
      break;
    }
    TPrintJob job(editor, *output.Get(), "/docs/BENCH.TXT");
    const bool ok = job.Run(0, editor.TextLength, 1, noLastPage);
    if (!output.Get()->Close().IsOk() || !ok) {
      state.SkipWithError("write failed");
      break;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr) {
      std::fseek(f, 0, SEEK_END);
      written = static_cast<std::size_t>(std::ftell(f));
      std::fclose(f);
    }
  }
  std::remove(path.c_str());
  state.counters["bytes_out"] = static_cast<double>(written);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(written));
  state.SetComplexityN(static_cast<int64_t>(written));
  PrintCopies = 1;
  PrintLineNumbers = false;
  ResetOptionSettings();
}

void BM_PrintTenCopiesOfAFullText(benchmark::State& state) { PrintToFile(state, 10, 1500, 65520); }
BENCHMARK(BM_PrintTenCopiesOfAFullText)->Unit(benchmark::kMillisecond);

// Output growing with the copies: the time per output byte stays flat.
void BM_PrintCopies(benchmark::State& state) {
  PrintToFile(state, static_cast<int>(state.range(0)), 1500, 65520);
}
BENCHMARK(BM_PrintCopies)
    ->RangeMultiplier(2)
    ->Range(1, 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
