// terminal_probe.cpp: a bare screen that shows what the terminal layer decodes (keys,
// mouse, paste and size), for the end-to-end test of the terminal layer alone.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "os/key_codes.h"
#include "os/screen_buffer.h"
#include "os/tty_terminal.h"

namespace {

// Turns one event into the line shown on the screen. The result is a std::string copied from the
// local buffer, and snprintf cuts anything that would pass its 96 bytes.
std::string Describe(const TInputEvent& event) {
  char text[96];
  switch (event.Kind) {
    case TInputKind::Key:
      std::snprintf(text, sizeof text, "Toets %04X shift %04X", event.KeyCode, event.ShiftState);
      break;
    case TInputKind::MouseDown:
    case TInputKind::MouseUp:
    case TInputKind::MouseMove:
      std::snprintf(text, sizeof text, "Muis %s %d,%d knoppen %d",
                    event.Kind == TInputKind::MouseDown ? "neer"
                    : event.Kind == TInputKind::MouseUp ? "op"
                                                        : "beweegt",
                    event.X, event.Y, event.Buttons);
      break;
    case TInputKind::MouseWheel:
      std::snprintf(text, sizeof text, "Wiel %d op %d,%d", event.Wheel, event.X, event.Y);
      break;
    case TInputKind::Paste:
      // Only the length of the pasted text is shown, counted in bytes.
      std::snprintf(text, sizeof text, "Plakken %zu tekens", event.Text.size());
      break;
    case TInputKind::Resize:
      std::snprintf(text, sizeof text, "Nieuwe grootte");
      break;
    case TInputKind::KeyboardProtocol:
      // For this kind the number to show is carried in KeyCode.
      std::snprintf(text, sizeof text, "Toetsenbordprotocol %d", event.KeyCode);
      break;
  }
  return text;
}

// Writes one cell per byte and clips at the screen's edges. x advances for clipped characters too,
// so text starting at x = -2 would show from its third character at column 0.
void Put(TScreenBuffer& screen, int x, int y, std::string_view text, uint8_t attr) {
  for (const char ch : text) {
    if (screen.Contains(x, y)) {
      screen.At(x, y) = {static_cast<uint8_t>(ch), attr};
    }
    ++x;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Options are handled before the terminal is opened, so their text goes to plain standard
  // output. The first one recognised ends the program; other arguments are ignored.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::printf(
          "Gebruik: zarno [-R] [--] [bestand ...]\n"
          "  -R         alle vensters alleen-lezen\n"
          "  --help     deze tekst\n"
          "  --version  programmanaam en versie\n");
      return 0;
    }
    if (arg == "--version") {
      std::printf("ZARNO 4.1\n");
      return 0;
    }
  }
  auto opened = TTtyTerminal::Open();
  if (!opened.IsOk()) {
    std::fprintf(stderr, "zarno: %s: %s\n", opened.Status().Detail().c_str(),
                 std::strerror(opened.Status().Errno()));
    return 1;
  }
  // The reference points into what `opened` holds, so `opened` has to live as long as the loop.
  TTerminal& terminal = *opened.Get();
  terminal.SetDisplayMode(terminal.PreferredDisplayMode());
  std::string last = "Druk op een toets; Alt+X stopt.";
  TScreenBuffer screen;
  std::vector<TInputEvent> events;
  for (;;) {
    // The size is asked for anew in each round, so a resize event needs no handling beyond its
    // description: the next round draws at the new size.
    screen.Resize(terminal.Width(), terminal.Height());
    screen.Fill({' ', 0x1F});
    Put(screen, 0, 0, std::string(static_cast<size_t>(screen.Width()), ' '), 0x70);
    // Drawn over the bar of blanks just laid on row 0; at 80 columns the five letters start at
    // column 37.
    Put(screen, (screen.Width() - 5) / 2, 0, "ZARNO", 0x70);
    Put(screen, 2, 2, last, 0x1E);
    const std::string size =
        "Grootte " + std::to_string(terminal.Width()) + "x" + std::to_string(terminal.Height());
    Put(screen, 2, 3, size, 0x1F);
    terminal.Present(screen, TCursorState{});
    // The vector is reused, so the events of the previous round are removed before the next read.
    events.clear();
    if (!terminal.ReadEvents(events, -1).IsOk()) {
      return 1;
    }
    // One read can bring several events. Each overwrites `last`, so only the final one of the
    // batch is seen, while Alt+X stops at once and drops those after it.
    for (const TInputEvent& event : events) {
      if (event.Kind == TInputKind::Key && event.KeyCode == kbAltX) {
        return 0;
      }
      last = Describe(event);
    }
  }
}
