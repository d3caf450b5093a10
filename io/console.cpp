#include "io/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "io/file_output.h"
#include "io/text.h"

// Input is read with read(2) into Console::pending and output written with write(2), never
// through stdio or iostreams, so that poll() on the descriptors tells the truth.
//
// End of input (or a read error, which is treated the same) before an answer is an
// InputError for every reader, ReadKey included: no answer can follow it. Only the wait
// for Enter accepts it, as Enter, when no window is open.

namespace planetvis {
namespace {

constexpr int kChunkSize = 4096;
// How long the bytes of an escape sequence may trail its ESC on a terminal.
constexpr int kEscapeSequenceMs = 30;
// Typed text shown in an error message, in bytes.
constexpr std::size_t kShownTextLimit = 40;
constexpr char kCtrlC = 3;

// Terminal state saved by ReadKey, read by the signal handler: only plain data here.
struct termios savedTermios;
struct termios rawTermios;
volatile sig_atomic_t rawFd = -1;
volatile sig_atomic_t rawActive = 0;
// The signals handled while a key is read: those that end the run, and the stop signal,
// after which the run goes on. Their previous actions, by signal number.
struct sigaction previousActions[NSIG];
volatile sig_atomic_t handlersInstalled[NSIG];

std::vector<int> HandledSignals() {
  std::vector<int> signals = EndingSignals();
  signals.push_back(SIGTSTP);
  return signals;
}

// Puts the terminal back, then lets the signal act as it would have without us.
void RestoreOnSignal(int signalNumber) {
  const int savedErrno = errno;
  if (rawActive != 0) {
    tcsetattr(rawFd, TCSANOW, &savedTermios);
    rawActive = 0;
  }
  if (handlersInstalled[signalNumber] != 0) {
    sigaction(signalNumber, &previousActions[signalNumber], nullptr);
  }
  // Blocked while this handler runs: delivered on return, with the previous action.
  raise(signalNumber);
  errno = savedErrno;
}

// Ctrl-Z from the shell or a job control stop: the terminal is put back, the process
// stops as it would have without us, and once continued the key read is raw again.
void StopOnSignal(int signalNumber) {
  const int savedErrno = errno;
  const bool wasRaw = rawActive != 0;
  if (wasRaw) tcsetattr(rawFd, TCSANOW, &savedTermios);
  struct sigaction ours {};
  sigaction(signalNumber, &previousActions[signalNumber], &ours);
  raise(signalNumber);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signalNumber);
  sigset_t blocked;
  // Delivered as soon as it is unblocked: the process stops here until SIGCONT.
  sigprocmask(SIG_UNBLOCK, &stop, &blocked);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  sigaction(signalNumber, &ours, nullptr);
  if (wasRaw && rawActive != 0) tcsetattr(rawFd, TCSANOW, &rawTermios);
  errno = savedErrno;
}

// Signals that are ignored stay ignored: they cannot end the run while the terminal is raw.
// The flag is set before the handler goes in: a signal at that very moment must find the
// previous action to hand over to, or the handler would raise it to itself for ever.
void InstallSignalHandlers() {
  static const std::vector<int> handled = HandledSignals();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : handled) sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = 0;
  for (const int signalNumber : handled) {
    handlersInstalled[signalNumber] = 0;
    if (sigaction(signalNumber, nullptr, &previousActions[signalNumber]) != 0) continue;
    if (previousActions[signalNumber].sa_handler == SIG_IGN) continue;
    action.sa_handler = signalNumber == SIGTSTP ? StopOnSignal : RestoreOnSignal;
    handlersInstalled[signalNumber] = 1;
    if (sigaction(signalNumber, &action, nullptr) != 0) handlersInstalled[signalNumber] = 0;
  }
}

void RemoveSignalHandlers() {
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    if (handlersInstalled[signalNumber] != 0) {
      sigaction(signalNumber, &previousActions[signalNumber], nullptr);
    }
    handlersInstalled[signalNumber] = 0;
  }
}

// Raw mode for one key: no echo, no line editing, no signal keys, Enter as '\r'.
void EnterRawMode(int fd) {
  if (tcgetattr(fd, &savedTermios) != 0) return;
  rawTermios = savedTermios;
  rawTermios.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  rawTermios.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  rawTermios.c_cc[VMIN] = 1;
  rawTermios.c_cc[VTIME] = 0;
  InstallSignalHandlers();
  rawFd = fd;
  rawActive = 1;
  if (tcsetattr(fd, TCSANOW, &rawTermios) != 0) RestoreTerminal();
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

// Typed text for an error message: quoted, cut at 40 bytes (never inside a UTF-8
// character), "..." after it when more was typed. Printable ASCII and valid UTF-8 text
// are shown as they are; every other byte as \xHH, so that nothing typed can act on the
// terminal that shows the message.
std::string Shown(const std::string& text, bool longer) {
  std::size_t length = text.size();
  bool cut = longer;
  if (length > kShownTextLimit) {
    length = kShownTextLimit;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    cut = true;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "\"";
  for (std::size_t i = 0; i < length;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (const std::size_t utf8 = Utf8CharLength(text, i); utf8 > 0 && i + utf8 <= length) {
      shown.append(text, i, utf8);
      i += utf8;
      continue;
    }
    if (c == '"' || c == '\\') {
      shown += '\\';
      shown += static_cast<char>(c);
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c < 0x20 || c >= 0x7F) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
    ++i;
  }
  shown += cut ? "\"..." : "\"";
  return shown;
}

[[noreturn]] void ThrowEndOfInput(const std::string& what) {
  throw InputError("planetvis: " + what + ": end of input");
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Bytes of a token kept as typed, for the error message.
constexpr std::size_t kTokenHeadBytes = 64;
// Significant digits kept of a number. Beyond 767 of them no digit can change which
// double a decimal number rounds to, so long as the digits dropped are marked.
constexpr std::size_t kKeptDigits = 800;
// An exponent beyond this gives infinity or zero whatever its further digits.
constexpr long long kExponentCap = 1'000'000'000;

// A number token read byte by byte: how it was typed (its first bytes), whether its
// syntax is that of a whole number or of a real, and its value as significant digits and
// a decimal exponent, all within a few hundred bytes however long the token.
//
// Real syntax: [+-] digits [. [digits]] or [+-] . digits, then an optional exponent
// e or E, [+-], digits. No "inf", "nan", hexadecimal or decimal comma. A whole number is
// [+-] digits.
class NumberToken {
 public:
  void Add(char c) {
    if (head_.size() < kTokenHeadBytes) {
      head_ += c;
    } else {
      longer_ = true;
    }
    switch (state_) {
      case State::kStart:
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          state_ = State::kSign;
          return;
        }
        [[fallthrough]];
      case State::kSign:
      case State::kInteger:
        if (IsDigit(c)) {
          AddDigit(c, false);
          state_ = State::kInteger;
        } else if (c == '.') {
          state_ = State::kFraction;
        } else if ((c == 'e' || c == 'E') && state_ == State::kInteger) {
          state_ = State::kExponentMark;
        } else {
          state_ = State::kBad;
        }
        return;
      case State::kFraction:
        if (IsDigit(c)) {
          AddDigit(c, true);
        } else if ((c == 'e' || c == 'E') && mantissaDigits_ > 0) {
          state_ = State::kExponentMark;
        } else {
          state_ = State::kBad;
        }
        return;
      case State::kExponentMark:
        if (c == '+' || c == '-') {
          exponentNegative_ = c == '-';
          state_ = State::kExponentSign;
          return;
        }
        [[fallthrough]];
      case State::kExponentSign:
      case State::kExponent:
        if (IsDigit(c)) {
          exponent_ = std::min(kExponentCap, exponent_ * 10 + (c - '0'));
          state_ = State::kExponent;
        } else {
          state_ = State::kBad;
        }
        return;
      case State::kBad: return;
    }
  }

  const std::string& Head() const { return head_; }
  bool Longer() const { return longer_; }
  bool WholeNumber() const { return state_ == State::kInteger; }
  bool RealSyntax() const {
    return mantissaDigits_ > 0 &&
           (state_ == State::kInteger || state_ == State::kFraction || state_ == State::kExponent);
  }
  bool Negative() const { return negative_; }
  // Significant digits of a whole number; its first kKeptDigits in digits_.
  long long IntegerDigits() const { return integerDigits_; }
  const std::string& Digits() const { return digits_; }

  // The same number in a few hundred bytes: 0.DIGITS e EXPONENT, a last digit 1 standing
  // for any non-zero digits dropped.
  std::string Compact() const {
    std::string text = negative_ ? "-" : "";
    if (digits_.empty()) return text + "0";
    const long long exponent = pointPosition_ + (exponentNegative_ ? -exponent_ : exponent_);
    text += "0." + digits_ + (droppedNonZero_ ? "1" : "") + "e" + std::to_string(exponent);
    return text;
  }

 private:
  enum class State {
    kStart,
    kSign,
    kInteger,
    kFraction,
    kExponentMark,
    kExponentSign,
    kExponent,
    kBad
  };

  void AddDigit(char c, bool fraction) {
    ++mantissaDigits_;
    const bool significant = c != '0' || !digits_.empty() || droppedNonZero_;
    if (!significant) {
      // A leading zero: one place further right, only after the point.
      if (fraction) --pointPosition_;
      return;
    }
    if (!fraction) {
      ++integerDigits_;
      ++pointPosition_;
    }
    if (digits_.size() < kKeptDigits) {
      digits_ += c;
    } else if (c != '0') {
      droppedNonZero_ = true;
    }
  }

  State state_ = State::kStart;
  std::string head_;
  bool longer_ = false;
  bool negative_ = false;
  long long mantissaDigits_ = 0;
  long long integerDigits_ = 0;
  std::string digits_;
  bool droppedNonZero_ = false;
  // The value is 0.digits_ x 10^(pointPosition_ + exponent).
  long long pointPosition_ = 0;
  bool exponentNegative_ = false;
  long long exponent_ = 0;
};

[[noreturn]] void ThrowInvalid(const std::string& what, const NumberToken& token,
                               const std::string& problem) {
  throw InputError("planetvis: invalid " + what + ": " + Shown(token.Head(), token.Longer()) + " " +
                   problem);
}

// The next number token: blanks and line ends before it skipped, then every byte up to
// the next blank, line end or end of input. The rest of the line is skipped after it.
// Input is taken a chunk at a time, so a token of any length costs its bytes' reading
// and no more.
NumberToken ReadToken(Console& console, const std::string& what) {
  std::string& pending = console.pending;
  for (;;) {
    std::size_t i = 0;
    while (i < pending.size()) {
      const char c = pending[i];
      if (IsBlank(c) || c == '\n') {
        ++i;
      } else if (c == '\r' && i + 1 < pending.size() && pending[i + 1] == '\n') {
        i += 2;
      } else {
        break;
      }
    }
    pending.erase(0, i);
    // A '\r' at the end of what has arrived may be the start of a line end.
    if (!pending.empty() && pending != "\r") break;
    if (!Fill(console)) break;
  }
  if (pending.empty()) ThrowEndOfInput(what);

  NumberToken token;
  for (;;) {
    std::size_t i = 0;
    while (i < pending.size()) {
      const char c = pending[i];
      if (IsBlank(c) || c == '\n') break;
      if (c == '\r' && (i + 1 == pending.size() || pending[i + 1] == '\n')) break;
      token.Add(c);
      ++i;
    }
    if (i < pending.size() && (pending[i] != '\r' || i + 1 < pending.size())) {
      pending.erase(0, i);  // at the blank or line end that ends the token
      break;
    }
    const bool trailingReturn = i < pending.size();
    pending.erase(0, i);
    if (!Fill(console)) {
      if (trailingReturn) token.Add('\r');
      pending.clear();
      break;
    }
  }
  SkipRestOfLine(console);
  return token;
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
  // An output that fails for good drops the rest: the console has no way to report it.
  WriteAll(console.outFd, text);
}

void WriteLine(Console& console, const std::string& text) {
  Write(console, text + "\n");
}

void WriteInteger(Console& console, std::int16_t value) {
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
  const NumberToken token = ReadToken(console, what);
  if (!token.WholeNumber()) ThrowInvalid(what, token, "is not a whole number");
  long value = 0;
  if (token.IntegerDigits() <= 5) {
    for (char digit : token.Digits()) value = value * 10 + (digit - '0');
  } else {
    value = 32769;
  }
  if (token.Negative()) value = -value;
  if (value < -32768 || value > 32767) {
    ThrowInvalid(what, token, "is out of range (-32768 to 32767)");
  }
  return static_cast<std::int16_t>(value);
}

// Accepts a decimal point with digits on either side ("5.", ".5") and an exponent ("1e3").
double ReadReal(Console& console, const std::string& what) {
  const NumberToken token = ReadToken(console, what);
  if (!token.RealSyntax()) ThrowInvalid(what, token, "is not a number");
  const std::string number = token.Compact();
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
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

bool TakeTypedLine(Console& console) {
  const std::size_t lineEnd = console.pending.find('\n');
  if (lineEnd == std::string::npos) return false;
  console.pending.erase(0, lineEnd + 1);
  return true;
}

void AwaitInput(Console& console, int timeoutMs) {
  if (console.endOfInput) {
    poll(nullptr, 0, timeoutMs);
    return;
  }
  struct pollfd waitFor {
    console.inFd, POLLIN, 0
  };
  if (poll(&waitFor, 1, timeoutMs) > 0) Fill(console);
}

void SkipLine(Console& console) {
  SkipRestOfLine(console);
}

void OpenMissingStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) MarkStandardOutputClosed();
    // The lowest free descriptor: fd itself, since those below it are open by now.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

std::string ShownValue(std::string_view text) {
  return Shown(std::string(text), false);
}

void RestoreTerminal() {
  if (rawActive != 0) {
    tcsetattr(rawFd, TCSANOW, &savedTermios);
    rawActive = 0;
  }
  RemoveSignalHandlers();
}

}  // namespace planetvis
