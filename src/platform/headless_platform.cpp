// The platform without a window: scripted input per pass, a virtual clock,
// state kept for tests to look at.
#include "platform/headless_platform.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "platform/random.h"
#include "platform/safe_file.h"
#include "platform/software_renderer.h"
#include "platform/sound.h"

namespace dedaru {

struct HeadlessPlatform::State {
  explicit State(std::uint64_t seed) : random(seed) {}

  RandomGenerator random;
  std::vector<ScriptEvent> script;
  std::size_t nextEvent = 0;
  int passes = 0;
  int passLimit = -1;
  double clock = 0.0;
  double tickStep = 0.0;
  double frameRate = 0.0;
  int flips = 0;

  std::set<Layer> failing;
  std::vector<Layer> stopped;
  std::set<int> windows;
  std::map<int, bool> buttons;  // id -> enabled
  std::string fileListFolder;
  std::vector<std::string> messages;
  std::vector<std::pair<int, int>> played;
  std::map<int, std::shared_ptr<const SoundData>> sounds;

  // Input as the script left it, and the snapshots the polls took.
  std::array<bool, kKeyCount> liveKeys{};
  std::array<bool, kKeyCount> keys{};
  int liveX = SoftwareRenderer::kWidth / 2;
  int liveY = SoftwareRenderer::kHeight / 2;
  std::array<bool, 3> liveButtons{};
  int x = liveX;
  int y = liveY;
  std::array<bool, 3> mouseButtons{};
  int liveWheel = 0;  // steps turned since the last poll
  int wheel = 0;
  bool mouseReleased = true;

  int lastControl = 0;
  int kind = kKindNone;
  // A click or close met by waitLeftButtonRelease, kept for the next wait.
  bool pendingClick = false;
  int pendingClickId = 0;
  bool pendingClose = false;
  int pendingCloseWindow = 0;
  int closingWindow = 0;

  // Applies one input change; a click or close is kept as pending.
  void apply(const ScriptEvent& e) {
    switch (e.kind) {
      case ScriptEvent::Kind::Key:
        if (e.a >= 0 && e.a < kKeyCount) liveKeys[static_cast<std::size_t>(e.a)] = e.b != 0;
        break;
      case ScriptEvent::Kind::Mouse:
        liveX = std::clamp(e.a, 0, SoftwareRenderer::kWidth - 1);
        liveY = std::clamp(e.b, 0, SoftwareRenderer::kHeight - 1);
        break;
      case ScriptEvent::Kind::Button:
        if (e.a == kMouseLeft || e.a == kMouseRight) liveButtons[static_cast<std::size_t>(e.a)] = e.b != 0;
        break;
      case ScriptEvent::Kind::Click:
        pendingClick = true;
        pendingClickId = e.a;
        break;
      case ScriptEvent::Kind::Close:
        pendingClose = true;
        pendingCloseWindow = e.a;
        break;
      case ScriptEvent::Kind::Wheel:
        liveWheel = std::clamp(liveWheel + e.a, -1'000'000, 1'000'000);
        break;
    }
  }
};

HeadlessPlatform::HeadlessPlatform(std::uint64_t seed) : state_(std::make_unique<State>(seed)) {}
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::setScript(std::vector<ScriptEvent> events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.pass < b.pass; });
  state_->script = std::move(events);
  state_->nextEvent = 0;
  // Frame-0 events are the input before the first wait (clicks and closes
  // there count at the first wait).
  while (state_->nextEvent < state_->script.size() && state_->script[state_->nextEvent].pass <= state_->passes)
    state_->apply(state_->script[state_->nextEvent++]);
}

void HeadlessPlatform::failLayer(Layer layer) { state_->failing.insert(layer); }
void HeadlessPlatform::setTickStep(double milliseconds) { state_->tickStep = milliseconds; }

bool HeadlessPlatform::writeScreenshot(const std::string& path) const { return renderer().writePng(path); }
int HeadlessPlatform::passes() const { return state_->passes; }
const std::vector<std::string>& HeadlessPlatform::messages() const { return state_->messages; }
const std::vector<std::pair<int, int>>& HeadlessPlatform::playedSounds() const { return state_->played; }
bool HeadlessPlatform::buttonEnabled(int id) const {
  const auto found = state_->buttons.find(id);
  return found != state_->buttons.end() && found->second;
}
bool HeadlessPlatform::mouseReleased() const { return state_->mouseReleased; }
bool HeadlessPlatform::windowOpen(int id) const { return state_->windows.count(id) != 0; }
const std::vector<Layer>& HeadlessPlatform::stoppedLayers() const { return state_->stopped; }
int HeadlessPlatform::flips() const { return state_->flips; }
bool HeadlessPlatform::soundLoaded(int id) const { return state_->sounds.count(id) != 0; }
const std::string& HeadlessPlatform::fileListFolder() const { return state_->fileListFolder; }
double HeadlessPlatform::frameRate() const { return state_->frameRate; }

bool HeadlessPlatform::startLayer(Layer layer) { return state_->failing.count(layer) == 0; }
void HeadlessPlatform::stopLayer(Layer layer) { state_->stopped.push_back(layer); }

bool HeadlessPlatform::openWindow(int id, int, int, int w, int h, std::string_view, bool, bool) {
  if (w <= 0 || h <= 0) return false;
  state_->windows.insert(id);  // an id in use is closed and opened again: same state
  if (id == 1) state_->fileListFolder.clear();
  return true;
}

void HeadlessPlatform::createButton(int window, int id, int, int, int, int, std::string_view) {
  if (state_->windows.count(window) != 0) state_->buttons[id] = true;
}

void HeadlessPlatform::enableButton(int id, bool enabled) {
  const auto found = state_->buttons.find(id);
  if (found != state_->buttons.end()) found->second = enabled;
}

bool HeadlessPlatform::createFileList(int window, int, int, int, int, int, std::string_view folder) {
  if (state_->windows.count(window) == 0) return false;
  state_->fileListFolder = std::string(folder);
  return true;
}

int HeadlessPlatform::waitWindowEvent() {
  State& s = *state_;
  ++s.passes;
  s.kind = kKindNone;
  while (s.nextEvent < s.script.size() && s.script[s.nextEvent].pass <= s.passes) s.apply(s.script[s.nextEvent++]);
  int event = s.mouseReleased ? kEventNone : kEventMouseMove;
  // A disabled button cannot be clicked, as on the desktop.
  if (s.pendingClick && s.buttons.count(s.pendingClickId) != 0 && !s.buttons[s.pendingClickId]) s.pendingClick = false;
  if (s.pendingClick) {
    s.lastControl = s.pendingClickId;
    s.kind = kKindClick;
    event = kEventButton;
    s.pendingClick = false;
  }
  s.closingWindow = 0;
  if (s.pendingClose) {
    event = kEventClose;
    s.closingWindow = s.pendingCloseWindow;
    s.pendingClose = false;
  }
  if (s.passLimit >= 0 && s.passes > s.passLimit) {
    event = kEventClose;
    s.closingWindow = 0;
  }
  return event;
}

void HeadlessPlatform::setPassLimit(int passes) { state_->passLimit = passes; }

int HeadlessPlatform::closingWindow() const { return state_->closingWindow; }

void HeadlessPlatform::closeWindow(int id) {
  state_->windows.erase(id);
  if (id == 1) state_->fileListFolder.clear();
}

int HeadlessPlatform::lastControlId() const { return state_->lastControl; }
int HeadlessPlatform::eventKind() const { return state_->kind; }

void HeadlessPlatform::messageBox(std::string_view title, std::string_view text) {
  state_->messages.push_back(std::string(title) + ": " + std::string(text));
}

bool HeadlessPlatform::openSurface(int window, int, int, int, int) { return state_->windows.count(window) != 0; }
void HeadlessPlatform::setFrameRate(int framesPerSecond) { state_->frameRate = framesPerSecond; }
void HeadlessPlatform::flipBuffers() { ++state_->flips; }

bool HeadlessPlatform::loadSound(int id, const std::string& path) {
  state_->sounds.erase(id);
  std::vector<std::uint8_t> bytes;
  if (readRegularFile(path, kMaxSoundFileBytes, bytes) != FileProblem::None) return false;
  // As on the desktop, a long sound (the music) is kept compressed and would
  // be decoded as it plays: here nothing plays, so it is only checked.
  const double seconds = oggSeconds(bytes.data(), bytes.size());
  if (seconds > kStreamedSoundSeconds) {
    state_->sounds[id] = std::make_shared<const SoundData>();
    return true;
  }
  auto sound = seconds > 0 ? decodeOggMemory(bytes.data(), bytes.size(), kDefaultSoundRate) : nullptr;
  if (!sound) return false;
  state_->sounds[id] = std::move(sound);
  return true;
}

void HeadlessPlatform::playSound(int id, int flags) { state_->played.emplace_back(id, flags); }

void HeadlessPlatform::pollKeyboard() { state_->keys = state_->liveKeys; }
bool HeadlessPlatform::keyDown(int scanCode) const {
  return scanCode >= 0 && scanCode < kKeyCount && state_->keys[static_cast<std::size_t>(scanCode)];
}

void HeadlessPlatform::pollMouse() {
  state_->x = state_->liveX;
  state_->y = state_->liveY;
  state_->mouseButtons = state_->liveButtons;
  state_->wheel = state_->liveWheel;
  state_->liveWheel = 0;
}
int HeadlessPlatform::mouseWheel() const { return state_->wheel; }
int HeadlessPlatform::mouseX() const { return state_->x; }
int HeadlessPlatform::mouseY() const { return state_->y; }
bool HeadlessPlatform::mouseButton(int button) const {
  return (button == kMouseLeft || button == kMouseRight) && state_->mouseButtons[static_cast<std::size_t>(button)];
}

void HeadlessPlatform::releaseMouse(int release) { state_->mouseReleased = release != 0; }

void HeadlessPlatform::waitLeftButtonRelease() {
  State& s = *state_;
  // Events ahead of their pass are taken in order until the button is up; a
  // script without a release ends the wait as if it came.
  while (s.liveButtons[kMouseLeft] && s.nextEvent < s.script.size()) s.apply(s.script[s.nextEvent++]);
  s.liveButtons[kMouseLeft] = false;
  pollMouse();  // the waiting loop polls the mouse, so its snapshot is current
}

double HeadlessPlatform::ticks() {
  const double now = state_->clock;
  state_->clock += state_->tickStep;
  return now;
}

int HeadlessPlatform::randomInt(int max) { return state_->random.randomInt(max); }

}  // namespace dedaru
