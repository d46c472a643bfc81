// Reading a key script and playing it into the frame loop as SDL key events.
#include "shell/event_script.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

#include "resources/file_access.h"

namespace {

// The SDL key code of a script's key name; 0 for a name that is no key.
int KeyOfName(const std::string& name) {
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

// A whole number of milliseconds, at most a day.
bool ReadMilliseconds(const std::string& text, unsigned int* ms) {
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

bool ParseEventScript(const std::string& text, EventScript* script, std::string* error) {
  script->keys.clear();
  script->endMs = 0;
  std::istringstream lines(text);
  std::string line;
  unsigned int at = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string command, value, extra;
    words >> command >> value >> extra;
    if (command.empty() || command[0] == '#') continue;
    unsigned int ms = 0;
    int key = 0;
    if (command == "wait" && extra.empty() && ReadMilliseconds(value, &ms)) {
      at += ms;
    } else if (command == "key" && extra.empty() && (key = KeyOfName(value)) != 0) {
      script->keys.push_back({at, key});
    } else {
      *error = "line " + std::to_string(number) + ": expected \"wait MS\" or \"key NAME\", not \"" + line + "\"";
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
  std::string text(kMaxEventScriptSize + 1, '\0');
  const size_t got = std::fread(&text[0], 1, text.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || got > kMaxEventScriptSize) {
    *error = std::string(path) + (failed ? ": input/output error" : ": longer than a script may be");
    return false;
  }
  text.resize(got);
  if (!ParseEventScript(text, script, error)) {
    *error = std::string(path) + ": " + *error;
    return false;
  }
  return true;
}

ScriptedEventSource::ScriptedEventSource(EventScript script, TickSource& ticks, EventSource& system)
    : script_(std::move(script)), ticks_(ticks), system_(system) {}

bool ScriptedEventSource::Poll(SDL_Event* event) {
  if (system_.Poll(event)) return true;
  if (!started_) {
    started_ = true;
    startMs_ = ticks_.Ticks();
  }
  std::memset(event, 0, sizeof *event);
  if (releasePending_ != 0) {
    event->type = SDL_KEYUP;
    event->key.type = SDL_KEYUP;
    event->key.state = SDL_RELEASED;
    event->key.keysym.sym = SDLKey(releasePending_);
    releasePending_ = 0;
    return true;
  }
  const unsigned int now = ticks_.Ticks() - startMs_;
  const std::vector<ScriptedKey>& keys = script_.keys;
  if (next_ < keys.size()) {
    if (now < keys[next_].atMs) return false;
    event->type = SDL_KEYDOWN;
    event->key.type = SDL_KEYDOWN;
    event->key.state = SDL_PRESSED;
    event->key.keysym.sym = SDLKey(keys[next_].key);
    releasePending_ = keys[next_].key;
    ++next_;
    return true;
  }
  if (quitSent_ || now < script_.endMs) return false;
  quitSent_ = true;
  event->type = SDL_QUIT;
  return true;
}
