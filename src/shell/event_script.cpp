// Reading a key script and playing it into the frame loop as SDL key and pad events.
#include "shell/event_script.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

#include "resources/file_access.h"

namespace {

// The SDL key code of a script's key name; 0 for a name that is no key.
int KeyOfName(const std::string& name) {
  // SDL's code for a lower-case letter or a digit is its ASCII value, so the character itself is
  // returned. An upper-case letter matches nothing here or below and ends as 0.
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
  struct Named {
    const char* name;
    int key;
  };
  static const Named kNamed[] = {
      {"return", SDLK_RETURN}, {"escape", SDLK_ESCAPE}, {"space", SDLK_SPACE}, {"tab", SDLK_TAB},
      {"up", SDLK_UP},         {"down", SDLK_DOWN},     {"left", SDLK_LEFT},   {"right", SDLK_RIGHT},
  };
  for (const Named& n : kNamed)
    if (name == n.name) return n.key;
  // The first digit may not be 0, so "f01" is no key. "f12" gives 1, then 1 * 10 + 2 = 12, hence
  // SDLK_F1 + 11, as SDL numbers these keys consecutively; "f13" passes the shape test but falls
  // through to 0.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && name[1] >= '1' && name[1] <= '9') {
    int number = name[1] - '0';
    if (name.size() == 3) {
      if (name[2] < '0' || name[2] > '9') return 0;
      number = number * 10 + (name[2] - '0');
    }
    if (number <= 12) return SDLK_F1 + number - 1;
  }
  return 0;
}

// The SDL hat bits of a d-pad position's name; -1 for a name that is none.
int HatOfName(const std::string& name) {
  struct Named {
    const char* name;
    int bits;
  };
  static const Named kNamed[] = {
      {"centre", SDL_HAT_CENTERED},     {"up", SDL_HAT_UP},
      {"down", SDL_HAT_DOWN},           {"left", SDL_HAT_LEFT},
      {"right", SDL_HAT_RIGHT},         {"upleft", SDL_HAT_LEFTUP},
      {"upright", SDL_HAT_RIGHTUP},     {"downleft", SDL_HAT_LEFTDOWN},
      {"downright", SDL_HAT_RIGHTDOWN},
  };
  for (const Named& n : kNamed)
    if (name == n.name) return n.bits;
  // Not 0, because SDL_HAT_CENTERED is 0 and "centre" is a valid position.
  return -1;
}

// A whole number from low to high, written as digits with an optional leading minus.
bool ReadNumber(const std::string& text, int low, int high, int* number) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  // Six digits keep the value below 1,000,000, so the sum cannot overflow an int before the range
  // is checked. A lone "-" leaves no digits and is refused here.
  if (digits.empty() || digits.size() > 6) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return false;
  *number = value;
  return true;
}

// A whole number of milliseconds, at most a day.
bool ReadMilliseconds(const std::string& text, unsigned int* ms) {
  // Eight digits reach 99,999,999 at most, which fits an unsigned int; the limit of 86,400,000 is
  // applied afterwards. The empty text of a bare "wait" is refused too.
  if (text.empty() || text.size() > 8) return false;
  unsigned int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + unsigned(c - '0');
  }
  if (value > 24u * 3600u * 1000u) return false;
  *ms = value;
  return true;
}

}  // namespace

// Keeps a running time that only "wait" advances; other commands are stamped with it as it stands.
// "wait 500", "key a", "wait 200", "button 3" gives events at 500 and 700 and an end of 700. On a
// fault the events of the earlier lines stay in *script while endMs is still 0.
bool ParseEventScript(const std::string& text, EventScript* script, std::string* error) {
  script->events.clear();
  script->endMs = 0;
  std::istringstream lines(text);
  std::string line;
  unsigned int at = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string command, value, third, extra;
    // Words a line lacks stay empty, which the readers below refuse, and a surplus word makes the
    // line a fault. So "#" starts a comment only as a line's first character: "key a # jump" is
    // refused. A carriage return counts as white space, so CRLF files parse as well.
    words >> command >> value >> third >> extra;
    if (command.empty() || command[0] == '#') continue;
    unsigned int ms = 0;
    int code = 0;
    int amount = 0;
    using Kind = ScriptedEvent::Kind;
    if (command == "wait" && third.empty() && ReadMilliseconds(value, &ms)) {
      at += ms;
    } else if (command == "key" && third.empty() && (code = KeyOfName(value)) != 0) {
      script->events.push_back({at, Kind::kKey, code, 0});
    } else if (command == "button" && third.empty() && ReadNumber(value, 0, 31, &code)) {
      script->events.push_back({at, Kind::kPadButton, code, 0});
    } else if (command == "hat" && third.empty() && (amount = HatOfName(value)) >= 0) {
      script->events.push_back({at, Kind::kPadHat, 0, amount});
    } else if (command == "axis" && extra.empty() && ReadNumber(value, 0, 7, &code) &&
               ReadNumber(third, -32768, 32767, &amount)) {
      script->events.push_back({at, Kind::kPadAxis, code, amount});
    } else {
      *error = "line " + std::to_string(number) +
               ": expected \"wait MS\", \"key NAME\", \"button N\", \"hat WHERE\" or \"axis N VALUE\", not \"" + line +
               "\"";
      return false;
    }
  }
  script->endMs = at;
  return true;
}

bool LoadEventScript(const char* path, EventScript* script, std::string* error) {
  FileStatus status = FileStatus::kIoError;
  FILE* file = file_open(path, "rb", &status);
  if (!file) {
    *error = std::string(path) + ": " + FileStatusText(status);
    return false;
  }
  // One byte more than the limit, so a file of exactly 65536 bytes can be told from a longer one,
  // which fills the buffer.
  std::string text(kMaxEventScriptSize + 1, '\0');
  const size_t got = std::fread(&text[0], 1, text.size(), file);
  // Asked before the stream is closed, since it cannot be asked afterwards.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || got > kMaxEventScriptSize) {
    *error = std::string(path) + (failed ? ": input/output error" : ": longer than a script may be");
    return false;
  }
  // Without this cut the unused NUL bytes would be parsed as a command and fail the script.
  text.resize(got);
  if (!ParseEventScript(text, script, error)) {
    *error = std::string(path) + ": " + *error;
    return false;
  }
  return true;
}

namespace {

// The SDL event of a scripted event: for keys and buttons its press or its release.
void Fill(const ScriptedEvent& scripted, bool press, SDL_Event* event) {
  // Sets only the fields that matter for the kind and relies on Poll having zeroed the rest, so
  // keys carry no modifiers. A hat or axis event states a position, so press is ignored for it.
  switch (scripted.kind) {
    case ScriptedEvent::Kind::kKey:
      event->type = press ? SDL_KEYDOWN : SDL_KEYUP;
      event->key.type = event->type;
      event->key.state = press ? SDL_PRESSED : SDL_RELEASED;
      event->key.keysym.sym = SDLKey(scripted.code);
      break;
    case ScriptedEvent::Kind::kPadButton:
      event->type = press ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
      event->jbutton.type = event->type;
      event->jbutton.button = Uint8(scripted.code);
      event->jbutton.state = press ? SDL_PRESSED : SDL_RELEASED;
      break;
    case ScriptedEvent::Kind::kPadHat:
      event->type = SDL_JOYHATMOTION;
      event->jhat.type = event->type;
      event->jhat.hat = 0;
      event->jhat.value = Uint8(scripted.value);
      break;
    case ScriptedEvent::Kind::kPadAxis:
      event->type = SDL_JOYAXISMOTION;
      event->jaxis.type = event->type;
      event->jaxis.axis = Uint8(scripted.code);
      event->jaxis.value = Sint16(scripted.value);
      break;
  }
}

}  // namespace

// The tick and system sources are kept by reference and must outlive this object.
ScriptedEventSource::ScriptedEventSource(EventScript script, TickSource& ticks, EventSource& system)
    : script_(std::move(script)), ticks_(ticks), system_(system) {}

// Hands out at most one event per call. A key due at 500 in a script ending at 500 takes three
// calls: press, release, quit.
bool ScriptedEventSource::Poll(SDL_Event* event) {
  if (system_.Poll(event)) return true;
  if (!started_) {
    started_ = true;
    // Time zero is the first poll that finds no system event, not the construction.
    startMs_ = ticks_.Ticks();
  }
  std::memset(event, 0, sizeof *event);
  // Comes before the due check, so a press is released before the next scripted event even when
  // both are due at the same time.
  if (releasePending_ != nullptr) {
    Fill(*releasePending_, false, event);
    releasePending_ = nullptr;
    return true;
  }
  // Unsigned subtraction stays right when the tick counter wraps around.
  const unsigned int now = ticks_.Ticks() - startMs_;
  const std::vector<ScriptedEvent>& events = script_.events;
  if (next_ < events.size()) {
    if (now < events[next_].atMs) return false;
    const ScriptedEvent& due = events[next_++];
    Fill(due, true, event);
    // The pointer stays valid until the next poll because script_.events is not changed after
    // construction.
    if (due.kind == ScriptedEvent::Kind::kKey || due.kind == ScriptedEvent::Kind::kPadButton) releasePending_ = &due;
    return true;
  }
  // Reached only when each event has been handed out and no release is pending. After the one
  // quit, this source adds nothing more.
  if (quitSent_ || now < script_.endMs) return false;
  quitSent_ = true;
  event->type = SDL_QUIT;
  return true;
}
