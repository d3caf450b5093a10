#include "platform/console.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "platform/png_writer.h"

// Input is read with read(2) into Console::pending and output written with write(2), never
// through stdio or iostreams, so that poll() on the descriptors tells the truth.
//
// End of input (or a read error, which is treated the same) before an answer is an
// InputError for every reader, ReadKey included: no answer can follow it. Only
// WaitForEnter accepts it, as Enter, when no window is open.

namespace planetvis {
namespace {

constexpr int kChunkSize = 4096;
// How long the bytes of an escape sequence may trail its ESC on a terminal.
constexpr int kEscapeSequenceMs = 30;
// How often WaitForEnter looks at the console and the window.
constexpr int kWaitRoundMs = 20;
// Typed text shown in an error message, in bytes.
constexpr std::size_t kShownTextLimit = 40;
constexpr char kCtrlC = 3;

// Terminal state saved by ReadKey, read by the signal handler: only plain data here.
struct termios savedTermios;
volatile sig_atomic_t rawFd = -1;
volatile sig_atomic_t rawActive = 0;
constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[3];
volatile sig_atomic_t handlersInstalled[3] = {0, 0, 0};

// Puts the terminal back, then lets the signal act as it would have without us.
void RestoreOnSignal(int signalNumber) {
  const int savedErrno = errno;
  if (rawActive != 0) {
    tcsetattr(rawFd, TCSANOW, &savedTermios);
    rawActive = 0;
  }
  for (int i = 0; i < 3; ++i) {
    if (kRestoredSignals[i] == signalNumber && handlersInstalled[i] != 0) {
      sigaction(signalNumber, &previousActions[i], nullptr);
    }
  }
  // Blocked while this handler runs: delivered on return, with the previous action.
  raise(signalNumber);
  errno = savedErrno;
}

// Signals that are ignored stay ignored: they cannot end the run while the terminal is raw.
// The flag is set before the handler goes in: a signal at that very moment must find the
// previous action to hand over to, or the handler would raise it to itself for ever.
void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RestoreOnSignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kRestoredSignals) sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = 0;
  for (int i = 0; i < 3; ++i) {
    handlersInstalled[i] = 0;
    if (sigaction(kRestoredSignals[i], nullptr, &previousActions[i]) != 0) continue;
    if (previousActions[i].sa_handler == SIG_IGN) continue;
    handlersInstalled[i] = 1;
    if (sigaction(kRestoredSignals[i], &action, nullptr) != 0) handlersInstalled[i] = 0;
  }
}

void RemoveSignalHandlers() {
  for (int i = 0; i < 3; ++i) {
    if (handlersInstalled[i] != 0) sigaction(kRestoredSignals[i], &previousActions[i], nullptr);
    handlersInstalled[i] = 0;
  }
}

// Raw mode for one key: no echo, no line editing, no signal keys, Enter as '\r'.
void EnterRawMode(int fd) {
  if (tcgetattr(fd, &savedTermios) != 0) return;
  struct termios raw = savedTermios;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  InstallSignalHandlers();
  rawFd = fd;
  rawActive = 1;
  if (tcsetattr(fd, TCSANOW, &raw) != 0) RestoreTerminal();
}

// Restores the terminal on every way out of ReadKey's raw section.
struct RawModeGuard {
  ~RawModeGuard() { RestoreTerminal(); }
};

// Appends the next bytes of input to pending; false at the end of input. Blocks until
// bytes arrive.
bool Fill(Console& console) {
  if (console.endOfInput) return false;
  char chunk[kChunkSize];
  for (;;) {
    const ssize_t count = read(console.inFd, chunk, sizeof chunk);
    if (count > 0) {
      console.pending.append(chunk, static_cast<std::size_t>(count));
      return true;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd waitFor {
        console.inFd, POLLIN, 0
      };
      poll(&waitFor, 1, -1);
      continue;
    }
    console.endOfInput = true;
    return false;
  }
}

// The next byte without taking it, or -1 at the end of input.
int PeekByte(Console& console, std::size_t offset = 0) {
  while (console.pending.size() <= offset) {
    if (!Fill(console)) return -1;
  }
  return static_cast<unsigned char>(console.pending[offset]);
}

// The next character with "\r\n" read as one '\n', without taking it; -1 at the end of input.
int PeekChar(Console& console) {
  const int c = PeekByte(console);
  if (c == '\r' && PeekByte(console, 1) == '\n') {
    console.pending.erase(0, 1);
    return '\n';
  }
  return c;
}

void TakeChar(Console& console) {
  console.pending.erase(0, 1);
}

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}

// Consumes input through the next line end, or to the end of input.
void SkipRestOfLine(Console& console) {
  for (;;) {
    const std::size_t lineEnd = console.pending.find('\n');
    if (lineEnd != std::string::npos) {
      console.pending.erase(0, lineEnd + 1);
      return;
    }
    console.pending.clear();
    if (!Fill(console)) return;
  }
}

// Typed text for an error message: quoted, control characters escaped, cut at 40 bytes
// (never inside a UTF-8 character).
std::string Shown(const std::string& text) {
  std::size_t length = text.size();
  bool cut = false;
  if (length > kShownTextLimit) {
    length = kShownTextLimit;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    cut = true;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "\"";
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      shown += '\\';
      shown += static_cast<char>(c);
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
  }
  shown += cut ? "\"..." : "\"";
  return shown;
}

[[noreturn]] void ThrowEndOfInput(const std::string& what) {
  throw InputError("planetvis: " + what + ": end of input");
}

[[noreturn]] void ThrowInvalid(const std::string& what, const std::string& token,
                               const std::string& problem) {
  throw InputError("planetvis: invalid " + what + ": " + Shown(token) + " " + problem);
}

// The next number token: blanks and line ends before it skipped, then every byte up to
// the next blank, line end or end of input. The rest of the line is skipped after it.
std::string ReadToken(Console& console, const std::string& what) {
  int c = PeekChar(console);
  while (IsBlank(c) || c == '\n') {
    TakeChar(console);
    c = PeekChar(console);
  }
  if (c < 0) ThrowEndOfInput(what);
  std::string token;
  while (c >= 0 && !IsBlank(c) && c != '\n') {
    token += static_cast<char>(c);
    TakeChar(console);
    c = PeekChar(console);
  }
  SkipRestOfLine(console);
  return token;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Real syntax: [+-] digits [. [digits]] or [+-] . digits, then an optional exponent
// e or E, [+-], digits. No "inf", "nan", hexadecimal or decimal comma.
bool IsRealSyntax(const std::string& token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < token.size() && IsDigit(token[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == token.size();
}

// Writes all of text, through partial writes and interruptions. An output that fails
// for good drops the rest: the console has no way to report it.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = write(fd, data, size);
    if (count > 0) {
      data += count;
      size -= static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd waitFor {
        fd, POLLOUT, 0
      };
      poll(&waitFor, 1, -1);
      continue;
    }
    return;
  }
}

// One byte from a raw terminal, waiting at most timeoutMs (forever when negative);
// -1 when none came.
int RawByte(int fd, int timeoutMs) {
  for (;;) {
    if (timeoutMs >= 0) {
      struct pollfd waitFor {
        fd, POLLIN, 0
      };
      const int ready = poll(&waitFor, 1, timeoutMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return -1;
    }
    unsigned char byte = 0;
    const ssize_t count = read(fd, &byte, 1);
    if (count == 1) return byte;
    if (count < 0 && errno == EINTR) continue;
    return -1;
  }
}

// After an ESC on a raw terminal: Esc itself when nothing follows at once, else the rest
// of the escape sequence is read, exactly its own bytes, and its last byte returned.
// Sequences: CSI (ESC [ parameters final, also the console's ESC [ [ A), SS3 (ESC O x),
// Alt with a key (ESC x) and any of these after one more ESC (Alt with an arrow).
char ReadEscapeSequence(int fd) {
  int c = RawByte(fd, kEscapeSequenceMs);
  if (c < 0) return kEscKey;
  if (c == kEscKey) {
    c = RawByte(fd, kEscapeSequenceMs);
    if (c < 0) return kEscKey;  // Esc pressed twice
  }
  int last = c;
  if (c == '[') {
    c = RawByte(fd, kEscapeSequenceMs);
    if (c == '[') {
      c = RawByte(fd, kEscapeSequenceMs);
    } else {
      // Parameter and intermediate bytes, up to the final byte.
      for (int count = 0; c >= 0x20 && c <= 0x3F && count < 32; ++count) {
        last = c;
        c = RawByte(fd, kEscapeSequenceMs);
      }
    }
    if (c >= 0) last = c;
  } else if (c == 'O') {
    c = RawByte(fd, kEscapeSequenceMs);
    if (c >= 0) last = c;
  }
  return last == kEscKey ? '[' : static_cast<char>(last);
}

// The Ctrl-C typed at a raw terminal: the run ends as an interrupt, as SIGINT would
// have ended it (the shell sees status 130), with the terminal restored first.
[[noreturn]] void Interrupt() {
  RestoreTerminal();
  signal(SIGINT, SIG_DFL);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
  raise(SIGINT);
  std::_Exit(130);
}

// How many continuation bytes follow a UTF-8 lead byte; 0 for any other byte.
int ContinuationBytes(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// One key from a raw terminal; -1 at the end of input or on a read error. A letter
// beyond ASCII (a Romanian one, say, also with Alt) arrives as several UTF-8 bytes: the
// rest are read with it, and a byte that turns out not to belong to it is kept for the
// next reader.
int ReadTerminalKey(Console& console) {
  const int fd = console.inFd;
  RawModeGuard guard;
  EnterRawMode(fd);  // should it fail, the key is read in the terminal's own mode
  int c = RawByte(fd, -1);
  if (c == kCtrlC) Interrupt();
  if (c == '\r' || c == '\n') return kEnterKey;
  if (c == kEscKey) c = static_cast<unsigned char>(ReadEscapeSequence(fd));
  for (int rest = ContinuationBytes(c); rest > 0; --rest) {
    const int next = RawByte(fd, kEscapeSequenceMs);
    if (next < 0) break;
    if ((next & 0xC0) != 0x80) {
      console.pending += static_cast<char>(next);
      break;
    }
  }
  return c;
}

}  // namespace

void ClearScreen(Console& console) {
  if (isatty(console.outFd)) Write(console, "\x1b[H\x1b[2J");
}

void Write(Console& console, const std::string& text) {
  WriteAll(console.outFd, text.data(), text.size());
}

void WriteLine(Console& console, const std::string& text) {
  Write(console, text + "\n");
}

void WriteInteger(Console& console, const std::int16_t& value) {
  Write(console, std::to_string(value));
}

// A key typed ahead stays in pending and comes first. Without a terminal the key is the
// next byte: ESC is Esc, '\n', '\r' and "\r\n" are Enter.
char ReadKey(Console& console) {
  if (console.pending.empty() && !console.endOfInput && isatty(console.inFd)) {
    const int key = ReadTerminalKey(console);
    if (key >= 0) return static_cast<char>(key);
    console.endOfInput = true;
    ThrowEndOfInput("no key pressed");
  }
  const int c = PeekByte(console);
  if (c < 0) ThrowEndOfInput("no key pressed");
  TakeChar(console);
  if (c == '\n') return kEnterKey;
  if (c == '\r') {
    // The '\n' of a "\r\n" goes with it when it has already arrived; never wait for it.
    if (console.pending.empty() && !console.endOfInput) {
      struct pollfd waitFor {
        console.inFd, POLLIN, 0
      };
      if (poll(&waitFor, 1, 0) > 0) Fill(console);
    }
    if (!console.pending.empty() && console.pending[0] == '\n') TakeChar(console);
    return kEnterKey;
  }
  return static_cast<char>(c);
}

std::int16_t ReadInteger(Console& console, const std::string& what) {
  const std::string token = ReadToken(console, what);
  std::size_t i = 0;
  const bool negative = token[0] == '-';
  if (token[0] == '+' || token[0] == '-') ++i;
  if (i == token.size()) ThrowInvalid(what, token, "is not a whole number");
  long value = 0;
  bool outOfRange = false;
  for (; i < token.size(); ++i) {
    if (!IsDigit(token[i])) ThrowInvalid(what, token, "is not a whole number");
    if (!outOfRange) value = value * 10 + (token[i] - '0');
    if (value > 32768) outOfRange = true;
  }
  if (negative) value = -value;
  if (outOfRange || value < -32768 || value > 32767) {
    ThrowInvalid(what, token, "is out of range (-32768 to 32767)");
  }
  return static_cast<std::int16_t>(value);
}

// Accepts a decimal point with digits on either side ("5.", ".5") and an exponent ("1e3").
double ReadReal(Console& console, const std::string& what) {
  const std::string token = ReadToken(console, what);
  if (!IsRealSyntax(token)) ThrowInvalid(what, token, "is not a number");
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  double value = 0.0;
  const auto result = std::from_chars(first, token.data() + token.size(), value);
  if (result.ec != std::errc{}) ThrowInvalid(what, token, "is out of range");
  return value;
}

char ReadCharacter(Console& console, const std::string& what) {
  const int c = PeekChar(console);
  if (c < 0) ThrowEndOfInput(what);
  TakeChar(console);
  if (c != '\n') SkipRestOfLine(console);
  return static_cast<char>(c);
}

void WaitForEnter(Console& console, Graphics& graphics) {
  Display* display = graphics.display.get();
  if (display == nullptr) {
    SkipRestOfLine(console);
    return;
  }
  for (;;) {
    const std::size_t lineEnd = console.pending.find('\n');
    if (lineEnd != std::string::npos) {
      console.pending.erase(0, lineEnd + 1);
      return;
    }
    if (console.endOfInput) {
      poll(nullptr, 0, kWaitRoundMs);
    } else {
      struct pollfd waitFor {
        console.inFd, POLLIN, 0
      };
      const int ready = poll(&waitFor, 1, kWaitRoundMs);
      if (ready > 0) Fill(console);
    }
    display->Present(graphics.frame);
    if (display->TakeSave()) {
      const std::string failure = WritePng(graphics.frame, graphics.savePath);
      const std::string note = failure.empty()
                                   ? "planetvis: screen saved to " + graphics.savePath + "\n"
                                   : "planetvis: " + failure + "\n";
      // Nothing more can be said when standard error itself fails.
      [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, note.data(), note.size());
    }
    if (display->Closed() || display->TakeEnter()) return;
  }
}

void RestoreTerminal() {
  if (rawActive != 0) {
    tcsetattr(rawFd, TCSANOW, &savedTermios);
    rawActive = 0;
  }
  RemoveSignalHandlers();
}

}  // namespace planetvis
