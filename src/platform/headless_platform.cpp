// The platform without a window: scripted input per pass, a virtual clock,
// state kept for tests to look at.
#include "platform/headless_platform.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "platform/files/safe_file.h"
#include "platform/random.h"
#include "platform/render/software_renderer.h"
#include "platform/sound/sound.h"

namespace dedaru {

// Runs the game's platform calls against memory instead of a screen, a speaker or a real clock. A
// test first sets the script, failing layers and tick step; the game then calls the services, and
// the test reads back what they left here. Waits, polls and button state go to the scripted input,
// while windows, sounds, messages and flips are recorded directly. Time moves only when ticks or
// waitWindowEventFor is called, so the speed of the machine has no effect on it.
struct HeadlessPlatform::State {
  explicit State(std::uint64_t seed) : random(seed) {}

  RandomGenerator random;
  double clock = 0.0;
  // At 0 repeated ticks calls return the same value, so a loop that spins until ticks moves on
  // needs a step above 0.
  double tickStep = 0.0;
  double frameRate = 0.0;
  int flips = 0;

  std::set<Layer> failing;
  // A vector, not a set: the order of the stops and a layer stopped twice both stay visible.
  std::vector<Layer> stopped;
  std::set<int> windows;
  std::string fileListFolder;
  std::vector<std::string> messages;
  std::vector<std::pair<int, int>> played;
  std::map<int, std::shared_ptr<const SoundData>> sounds;

  ScriptedInput input;
};

HeadlessPlatform::HeadlessPlatform(std::uint64_t seed) : state_(std::make_unique<State>(seed)) {}
// Defined here and not in the header, because unique_ptr can delete a State only where the type is
// complete.
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::setScript(std::vector<ScriptEvent> events) { state_->input.setScript(std::move(events)); }

// Takes effect only for startLayer calls made afterwards, and a layer once marked stays failing.
void HeadlessPlatform::failLayer(Layer layer) { state_->failing.insert(layer); }
void HeadlessPlatform::setTickStep(double milliseconds) { state_->tickStep = milliseconds; }

bool HeadlessPlatform::writeScreenshot(const std::string& path) const { return renderer().writePng(path); }
int HeadlessPlatform::passes() const { return state_->input.passes(); }
const std::vector<std::string>& HeadlessPlatform::messages() const { return state_->messages; }
const std::vector<std::pair<int, int>>& HeadlessPlatform::playedSounds() const { return state_->played; }
bool HeadlessPlatform::buttonEnabled(int id) const { return state_->input.buttonEnabled(id); }
bool HeadlessPlatform::mouseReleased() const { return state_->input.mouseReleased(); }
bool HeadlessPlatform::windowOpen(int id) const { return state_->windows.count(id) != 0; }
const std::vector<Layer>& HeadlessPlatform::stoppedLayers() const { return state_->stopped; }
int HeadlessPlatform::flips() const { return state_->flips; }
bool HeadlessPlatform::soundLoaded(int id) const { return state_->sounds.count(id) != 0; }
const std::string& HeadlessPlatform::fileListFolder() const { return state_->fileListFolder; }
double HeadlessPlatform::frameRate() const { return state_->frameRate; }

bool HeadlessPlatform::startLayer(Layer layer) { return state_->failing.count(layer) == 0; }
void HeadlessPlatform::stopLayer(Layer layer) { state_->stopped.push_back(layer); }

bool HeadlessPlatform::openWindow(int id, int, int, int w, int h, std::string_view, bool, bool) {
  // A refused size changes nothing: a window already open under this id stays open and its file
  // list folder is kept.
  if (w <= 0 || h <= 0) return false;
  state_->windows.insert(id);  // an id in use is closed and opened again: same state
  if (id == 1) state_->fileListFolder.clear();
  return true;
}

void HeadlessPlatform::createButton(int window, int id, int, int, int, int, std::string_view) {
  if (state_->windows.count(window) != 0) state_->input.createButton(id);
}

void HeadlessPlatform::enableButton(int id, bool enabled) { state_->input.enableButton(id, enabled); }

bool HeadlessPlatform::createFileList(int window, int, int, int, int, int, std::string_view folder) {
  if (state_->windows.count(window) == 0) return false;
  // Copied, since the view may not outlive the call. There is one folder for all windows, so a
  // later list replaces it.
  state_->fileListFolder = std::string(folder);
  return true;
}

int HeadlessPlatform::waitWindowEvent() { return state_->input.beginPass(); }

int HeadlessPlatform::waitWindowEventFor(double milliseconds) {
  // The whole wait is counted even if the pass brings an event at once. From a clock of 100, a
  // wait of 16 gives 116; a wait of -5 counts as 0 and leaves 116, so time never runs backwards
  // here.
  state_->clock += std::max(milliseconds, 0.0);
  return waitWindowEvent();
}

void HeadlessPlatform::setPassLimit(int passes) { state_->input.setPassLimit(passes); }

int HeadlessPlatform::closingWindow() const { return state_->input.closingWindow(); }

void HeadlessPlatform::closeWindow(int id) {
  // Closing an id that is not open is harmless: erase finds nothing.
  state_->windows.erase(id);
  if (id == 1) state_->fileListFolder.clear();
}

int HeadlessPlatform::lastControlId() const { return state_->input.lastControlId(); }
int HeadlessPlatform::eventKind() const { return state_->input.eventKind(); }

void HeadlessPlatform::messageBox(std::string_view title, std::string_view text) {
  state_->messages.push_back(std::string(title) + ": " + std::string(text));
}

bool HeadlessPlatform::openSurface(int window, int, int, int, int) { return state_->windows.count(window) != 0; }
// Only remembered: flipBuffers counts and does not pace, so a run goes as fast as the machine
// allows.
void HeadlessPlatform::setFrameRate(int framesPerSecond) { state_->frameRate = framesPerSecond; }
void HeadlessPlatform::flipBuffers() { ++state_->flips; }

bool HeadlessPlatform::loadSound(int id, const std::string& path) {
  // Dropped before the file is read, so a failed reload leaves the id empty and soundLoaded
  // answers false, rather than keeping the old sound.
  state_->sounds.erase(id);
  std::vector<std::uint8_t> bytes;
  if (readRegularFile(path, kMaxSoundFileBytes, bytes) != FileProblem::None) return false;
  // As on the desktop, a long sound (the music) is kept compressed and would
  // be decoded as it plays: here nothing plays, so it is only checked.
  const double seconds = oggSeconds(bytes.data(), bytes.size());
  // An empty SoundData marks the id as loaded without the cost of decoding. The comparison is
  // strict: a sound of exactly the limit is decoded below.
  if (seconds > kStreamedSoundSeconds) {
    state_->sounds[id] = std::make_shared<const SoundData>();
    return true;
  }
  // A length of 0 or less skips the decoder and ends in the same refusal as a failed decode.
  auto sound = seconds > 0 ? decodeOggMemory(bytes.data(), bytes.size(), kDefaultSoundRate) : nullptr;
  if (!sound) return false;
  state_->sounds[id] = std::move(sound);
  return true;
}

// Recorded whether or not a sound is loaded under the id, so a test sees the request itself.
void HeadlessPlatform::playSound(int id, int flags) { state_->played.emplace_back(id, flags); }

void HeadlessPlatform::pollKeyboard() {
  // Text is visible for one poll. After typeText("ab") the first poll makes typedText "ab"; the
  // swap leaves the previous text in textPending_, which is why it is cleared next. A second poll
  // with nothing typed gives an empty text.
  typed_.swap(textPending_);
  textPending_.clear();
  state_->input.pollKeyboard();
}
bool HeadlessPlatform::keyDown(int scanCode) const { return state_->input.keyDown(scanCode); }
std::span<const KeyPress> HeadlessPlatform::keyPresses() const { return state_->input.keyPresses(); }
void HeadlessPlatform::pollMouse() { state_->input.pollMouse(); }
int HeadlessPlatform::mouseX() const { return state_->input.mouseX(); }
int HeadlessPlatform::mouseY() const { return state_->input.mouseY(); }
bool HeadlessPlatform::mouseButton(int button) const { return state_->input.mouseButton(button); }
int HeadlessPlatform::mouseWheel() const { return state_->input.mouseWheel(); }
void HeadlessPlatform::releaseMouse(int release) { state_->input.releaseMouse(release); }
void HeadlessPlatform::waitLeftButtonRelease() { state_->input.waitLeftButtonRelease(); }

double HeadlessPlatform::ticks() {
  // Returns the time before the step: with a step of 5 the first three reads give 0, 5 and 10.
  const double now = state_->clock;
  state_->clock += state_->tickStep;
  return now;
}

int HeadlessPlatform::randomInt(int max) { return state_->random.randomInt(max); }

}  // namespace dedaru
